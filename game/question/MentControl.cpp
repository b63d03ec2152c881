/*
 * Sets the message text and starts its fade, skipping whichever part is missing.
 */
#include "game/question/MentControl.h"

#include "engine/core/SceneObject.h"
#include "framework/widgets/ImageMoveAndAlpha.h"

void MentControl::onCreate() { m_moveAlpha = sceneObject()->getComponent<ImageMoveAndAlpha>(); }

void MentControl::Action(const std::string& message) {
    // Comes first so that a message whose object was switched off shows again.
    sceneObject()->setActive(true);
    if (auto* text = m_textMent.get()) text->setText(message);
    if (auto* fade = m_moveAlpha.get())
        fade->Action(ImageMoveAndAlpha::ImageAlpha::Down, 1.0f, ImageMoveAndAlpha::ImageMove::Stay, 0.0f);
}
