/*
 * The own toggle is read once, and that state is carried down the subtree by recursion.
 */
#include "framework/widgets/uToggleChildAll.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace {
void setAll(engine::SceneObject* object, bool state) {
    if (auto* toggle = object->getComponent<engine::Toggle>()) toggle->setIsOn(state);
    // Objects without a toggle are still descended into, so toggles below them are reached.
    for (std::size_t i = 0; i < object->childCount(); ++i) setAll(object->child(i), state);
}
}  // namespace

void uToggleChildAll::OnToggleValueChanged() {
    auto* own = sceneObject()->getComponent<engine::Toggle>();
    if (!own) return;
    setAll(sceneObject(), own->isOn());
}
