/*
 * Scales a row of digit images each frame to fit the box this component sits on.
 */
#include "game/menus/ImageNumberFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

void ImageNumberFit::lateUpdate() {
    ImageNumberController* number = m_number.get();
    auto* box = sceneObject()->getComponent<engine::RectTransform>();
    if (!number || !box) return;
    float width = 0.0f, height = 0.0f;
    for (const auto& handle : number->m_numbers)
        if (const ImageNumber* digit = handle.get()) {
            width += digit->GetWidth();
            height = std::max(height, digit->GetHeight());
        }
    const glm::vec2 room = box->size();
    float scale = m_maxScale;
    // The tighter ratio wins: digits 300 wide and 50 high in a 150 by 60 box give 0.5 and 1.2, so
    // 0.5 is used. The zero tests avoid dividing by an empty row, which gets m_maxScale.
    if (width > 0.0f) scale = std::min(scale, room.x / width);
    if (height > 0.0f) scale = std::min(scale, room.y / height);
    number->sceneObject()->transform().localScale = {scale, scale, 1.0f};
}
