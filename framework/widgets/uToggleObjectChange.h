#pragma once
// Shows one object while the toggle on the same object is on and another while it is off.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class uToggleObjectChange : public engine::Component {
public:
    // The index is ignored; the toggle's state decides.
    void OnValueChange(int idx);

    engine::Handle<engine::SceneObject> objOn;
    engine::Handle<engine::SceneObject> objOff;
};
