#pragma once
// Sets a label's text by the state of the toggle on the same object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class uToggleTextChange : public engine::Component {
public:
    // The index is ignored; the toggle's state decides. Nothing without a toggle or a label.
    void OnValueChange(int idx);

    engine::Handle<engine::Text> label;
    std::string OnText;
    std::string OffText;
};
