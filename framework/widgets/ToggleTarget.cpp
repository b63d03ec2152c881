/*
 * Copies the toggle's state to the target's active flag, reading it afresh at each call.
 */
#include "framework/widgets/ToggleTarget.h"

#include "engine/ui/Widgets.h"

void ToggleTarget::OnValueChanged() {
    engine::SceneObject* object = target.get();
    auto* toggle = sceneObject()->getComponent<engine::Toggle>();
    if (!object || !toggle) return;
    object->setActive(toggle->isOn());
}
