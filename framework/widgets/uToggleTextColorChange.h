#pragma once
// Colours a label by the state of the toggle on the same object.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

class uToggleTextColorChange : public engine::Component {
public:
    // The index is ignored; the toggle's state decides. Nothing without a toggle or a label.
    void OnValueChange(int idx);

    engine::Handle<engine::Text> label;
    engine::Color OnColor = engine::Color::white();
    engine::Color OffColor = engine::Color::white();
};
