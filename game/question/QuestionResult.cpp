/*
 * Takes a popup through waiting, starting the fade, watching it and destroying the object, at most
 * one state per update. The tween created in ALPHA_DOWN becomes the alpha source that
 * ALPHA_DOWN_WAIT polls.
 */
#include "game/question/QuestionResult.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void QuestionResult::start() {
    m_state = QestionResultState::WAIT;
    m_image = sceneObject()->getComponent<engine::Image>();
}

float QuestionResult::currentAlpha() const {
    // The tween's value takes precedence over the image's alpha once a fade exists.
    if (auto* fade = m_canvas_renderer.get()) return fade->value();
    if (auto* image = m_image.get()) return image->alpha();
    return 1.0f;
}

void QuestionResult::update() {
    switch (m_state) {
    case QestionResultState::WAIT:
        // The pop-in ends exactly on the object's own scale; until then the popup stays opaque.
        if (sceneObject()->transform().localScale.x == 1.0f) {
            Debug::Log("m_state = QestionResultState.ALPHA_DOWN");
            m_state = QestionResultState::ALPHA_DOWN;
        }
        break;
    case QestionResultState::ALPHA_DOWN: {
        auto* fade = engine::Tweener::begin<engine::TweenAlpha>(sceneObject(), m_fFadeTime);
        if (fade) {
            // m_canvas_renderer is assigned only after this block, so on the first fade the
            // starting alpha comes from the image, not from the new tween.
            fade->from = currentAlpha();
            fade->to = 0.0f;
            // Lets the popup fade out even while game time is slowed or stopped.
            fade->ignoreTimeScale = true;
            fade->play();
        }
        m_canvas_renderer = fade;
        m_state = QestionResultState::ALPHA_DOWN_WAIT;
        Debug::Log("m_state = QestionResultState.ALPHA_DOWN_WAIT");
        break;
    }
    case QestionResultState::ALPHA_DOWN_WAIT: {
        if (currentAlpha() <= 0.0f) {
            m_state = QestionResultState::FINISH;
            Debug::Log("m_state = QestionResultState.FINISH");
        }
        break;
    }
    case QestionResultState::FINISH:
        sceneObject()->destroy();
        Debug::Log("Destroy(gameObject)");
        break;
    }
}
