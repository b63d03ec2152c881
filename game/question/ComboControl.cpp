/*
 * Tracks a run of right answers in one count that also picks the light to play.
 */
#include "game/question/ComboControl.h"

#include "engine/core/SceneObject.h"
#include "framework/widgets/ImageMoveAndAlpha.h"

void OneComboControl::Action() {
    for (auto& handle : m_arrayImageMoveAlpha) {
        ImageMoveAndAlpha* image = handle.get();
        if (!image) continue;
        image->sceneObject()->setActive(true);
        image->Action(ImageMoveAndAlpha::ImageAlpha::Down, 1.0f, ImageMoveAndAlpha::ImageMove::Up, 60.0f);
    }
}

void ComboControl::ProcessSuccess() {
    const int c = m_nNowComboCount;
    // After a completed combo the count starts again at 1, so every 10th answer completes.
    const int i = c >= 10 ? 0 : c;
    // After a fail the count is -1, so the first right answer only raises it to 0 without a light,
    // and the second plays light 0.
    m_nNowComboCount = i + 1;
    if (i >= 0 && i < static_cast<int>(m_arrayCombo.size()))
        if (auto* light = m_arrayCombo[static_cast<std::size_t>(i)].get()) light->Action();
}
