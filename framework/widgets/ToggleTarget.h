#pragma once
// Shows its target object exactly while the toggle on the same object is on. Bound to the
// toggle's value change on the screen; also applied at start.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class ToggleTarget : public engine::Component {
public:
    void start() override { OnValueChanged(); }
    // Nothing without a target or a toggle.
    void OnValueChanged();

    engine::Handle<engine::SceneObject> target;
};
