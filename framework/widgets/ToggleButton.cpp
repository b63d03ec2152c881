/*
 * The flag, the check mark and the group are kept in step by isOn(bool), which the group also uses
 * to switch members off.
 */
#include "framework/widgets/ToggleButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "framework/widgets/ToggleButtonGroup.h"

void ToggleButton::onCreate() {
    engine::SceneObject* object = sceneObject();
    if (object->childCount() == 1) {
        imgCheck = object->child(0)->getComponent<engine::Image>();
        // Presses go to the button, not to its check mark.
        if (auto* image = imgCheck.get()) image->raycastTarget = false;
    }
    if (auto* g = group.get()) g->toggles.emplace_back(this);
    // Goes through the setter so that the check mark is hidden along with the flag.
    isOn(false);
}

void ToggleButton::isOn(bool value) {
    check = value;
    if (auto* image = imgCheck.get()) image->setEnabled(check);
    // Turning B on while A is on calls Toggled(B), which calls A's isOn(false); A skips this
    // branch, and the exchange ends.
    if (check)
        if (auto* g = group.get()) g->Toggled(this);
}

bool ToggleButton::interactable() const {
    auto* button = sceneObject()->getComponent<engine::Button>();
    return button && button->interactable();
}

void ToggleButton::interactable(bool value) {
    if (auto* button = sceneObject()->getComponent<engine::Button>()) button->setInteractable(value);
}
