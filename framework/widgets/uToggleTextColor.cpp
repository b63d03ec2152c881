/*
 * Writes one of two stored colours; without a label nothing happens.
 */
#include "framework/widgets/uToggleTextColor.h"

void uToggleTextColor::OnValueChange(bool isOn) {
    if (auto* text = label.get()) text->color = isOn ? OnTextColor : OffTextColor;
}
