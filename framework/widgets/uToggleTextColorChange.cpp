/*
 * Looks the toggle up at each call and remembers nothing, so repeated calls with an unchanged
 * toggle give the same colour.
 */
#include "framework/widgets/uToggleTextColorChange.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

void uToggleTextColorChange::OnValueChange(int) {
    auto* toggle = sceneObject()->getComponent<engine::Toggle>();
    engine::Text* text = label.get();
    if (!toggle || !text) return;
    text->color = toggle->isOn() ? OnColor : OffColor;
}
