/*
 * The full size is kept apart from the rectangle, so repeated updates do not compound.
 */
#include "framework/widgets/uSlicedProgressbar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void uSlicedProgressbar::onCreate() {
    if (auto* rt = sceneObject()->getComponent<engine::RectTransform>()) sizeDelta = rt->size();
}

// The casts make 1 of 4 give 0.25 instead of 0; the result is not clamped, so 5 of 4 gives 1.25.
void uSlicedProgressbar::SetAmountX(int val, int max) {
    amountDelta.x = (val == 0 || max == 0) ? 0.0f : static_cast<float>(val) / static_cast<float>(max);
}

void uSlicedProgressbar::UpdateSizeDelta() {
    if (auto* rt = sceneObject()->getComponent<engine::RectTransform>())
        rt->setSize({sizeDelta.x * amountDelta.x, sizeDelta.y * amountDelta.y});
}
