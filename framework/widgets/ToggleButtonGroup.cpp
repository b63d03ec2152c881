#include "framework/widgets/ToggleButtonGroup.h"

#include "framework/widgets/ToggleButton.h"

void ToggleButtonGroup::Toggled(ToggleButton* _tb) {
    // A copy: a member's switch-off may not change the list under the loop.
    const auto members = toggles;
    for (const auto& h : members)
        if (ToggleButton* member = h.get(); member && member != _tb) member->isOn(false);
}
