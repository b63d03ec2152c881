#pragma once
// Colours the text of the snapped item of a snapping list, and every other item's text with
// the off colour (bound to the list's snap event).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"

class uScrollSnapTextColorChange : public engine::Component {
public:
    // Children of `container` without a text element are skipped; nothing without a container.
    void OnSnap(int idx);

    engine::Handle<engine::SceneObject> container;
    engine::Color OnColor = engine::Color::white();
    engine::Color OffColor = engine::Color::white();
};
