#pragma once
// A group of ToggleButtons in which at most one is on; members add themselves at their
// creation. It may end with none on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ToggleButton;

class ToggleButtonGroup : public engine::Component {
public:
    // Switches every member other than `_tb` off, in list order. Switching off never comes
    // back here, so this does not recurse.
    void Toggled(ToggleButton* _tb);

    std::vector<engine::Handle<ToggleButton>> toggles;
};
