/*
 * One reading of the toggle gives the two objects opposite active states; either of them may be
 * absent.
 */
#include "framework/widgets/uToggleObjectChange.h"

#include "engine/ui/Widgets.h"

void uToggleObjectChange::OnValueChange(int) {
    auto* toggle = sceneObject()->getComponent<engine::Toggle>();
    if (!toggle) return;
    const bool on = toggle->isOn();
    if (auto* o = objOn.get()) o->setActive(on);
    if (auto* o = objOff.get()) o->setActive(!on);
}
