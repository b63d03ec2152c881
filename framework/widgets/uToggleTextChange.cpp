/*
 * Picks one of two stored strings by the toggle's state at the call and hands it to the label.
 */
#include "framework/widgets/uToggleTextChange.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

void uToggleTextChange::OnValueChange(int) {
    auto* toggle = sceneObject()->getComponent<engine::Toggle>();
    engine::Text* text = label.get();
    if (!toggle || !text) return;
    text->setText(toggle->isOn() ? OnText : OffText);
}
