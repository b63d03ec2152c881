/*
 * Each snap recolours all the item texts, so no earlier choice is remembered; an index matching no
 * child leaves them all off.
 */
#include "framework/widgets/uScrollSnapTextColorChange.h"

#include "engine/ui/Text.h"

void uScrollSnapTextColorChange::OnSnap(int idx) {
    engine::SceneObject* items = container.get();
    if (!items) return;
    for (std::size_t i = 0; i < items->childCount(); ++i)
        if (auto* text = items->child(i)->getComponent<engine::Text>())
            text->color = static_cast<int>(i) == idx ? OnColor : OffColor;
}
