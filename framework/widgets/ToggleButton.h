#pragma once
// An on/off button with a check mark (the object's only child), optionally one of a group in
// which at most one member is on. It starts off.
//
// `group` must be set before the creation notice, as a scene or template build does (their
// creation notices run once the whole copy is built): the button joins its group then.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class ToggleButtonGroup;

class ToggleButton : public engine::Component {
public:
    void onCreate() override;

    bool isOn() const { return check; }
    // Shows or hides the check mark; switching on switches the group's other members off.
    void isOn(bool value);
    // The state of the button on the same object; false, and nothing to set, without one.
    bool interactable() const;
    void interactable(bool value);

    engine::Handle<ToggleButtonGroup> group;
    engine::Handle<engine::Image> imgCheck;
    bool check = false;
};
