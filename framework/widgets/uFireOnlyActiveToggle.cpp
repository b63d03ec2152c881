/*
 * An index is forwarded unchanged if the toggle is on, and dropped otherwise or without a toggle.
 */
#include "framework/widgets/uFireOnlyActiveToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

void uFireOnlyActiveToggle::OnValueChange(int idx) {
    auto* toggle = sceneObject()->getComponent<engine::Toggle>();
    if (toggle && toggle->isOn()) fireOnlyActive(idx);
}
