#pragma once
// Colours a label by the flag it is handed (bound to a toggle's value change, which passes
// the new state); the flag, not a toggle, decides.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

class uToggleTextColor : public engine::Component {
public:
    void OnValueChange(bool isOn);

    engine::Handle<engine::Text> label;
    engine::Color OnTextColor = engine::Color::white();
    engine::Color OffTextColor = engine::Color::white();
};
