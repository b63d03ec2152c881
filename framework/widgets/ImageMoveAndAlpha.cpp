/*
 * Drives a fade and a straight drift from per-second speeds. Action() resets position and alpha,
 * then update() advances both each frame until the fade reaches its end, which also ends the
 * drift. InitValue() records the rest position, so it has to run before anything moves the
 * rectangle.
 */
#include "framework/widgets/ImageMoveAndAlpha.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void ImageMoveAndAlpha::onCreate() { InitValue(); }

void ImageMoveAndAlpha::InitValue() {
    if (m_initialised) return;
    m_initialised = true;
    m_rt = sceneObject()->getComponent<engine::RectTransform>();
    if (auto* rt = m_rt.get()) m_vInitPos = rt->anchoredPosition;
    m_image = sceneObject()->getComponent<engine::Image>();
}

void ImageMoveAndAlpha::Action(ImageAlpha _alphaType, float _alphaSpeed, ImageMove _moveType, float _moveSpeed) {
    sceneObject()->setActive(true);
    // Needed if onCreate() has not run yet: with empty handles the reset below would do nothing.
    InitValue();
    m_alphaType = _alphaType;
    m_fAlphaSpeed = _alphaSpeed;
    m_moveType = _moveType;
    m_fMoveSpeed = _moveSpeed;
    if (auto* rt = m_rt.get()) rt->anchoredPosition = m_vInitPos;
    m_isMove = true;
    if (auto* image = m_image.get()) image->setAlpha(m_alphaType == ImageAlpha::Down ? 1.0f : 0.0f);
}

void ImageMoveAndAlpha::update() {
    const float dt = engine::Time::deltaTime();
    if (m_isMove) {
        if (auto* rt = m_rt.get()) {
            const float d = m_fMoveSpeed * dt;
            switch (m_moveType) {
            case ImageMove::Left: rt->anchoredPosition.x -= d; break;
            case ImageMove::Right: rt->anchoredPosition.x += d; break;
            case ImageMove::Up: rt->anchoredPosition.y += d; break;
            case ImageMove::Down: rt->anchoredPosition.y -= d; break;
            case ImageMove::Stay: break;
            }
        }
    }
    engine::Image* image = m_image.get();
    if (!image) return;
    if (m_alphaType == ImageAlpha::Down) {
        // Clamping keeps the alpha in range on the last step: 0.01 at speed 1 with a 0.016 s frame
        // gives 0, not -0.006.
        const float alpha = std::max(0.0f, image->alpha() - m_fAlphaSpeed * dt);
        image->setAlpha(alpha);
        if (alpha <= 0.0f) {
            sceneObject()->setActive(false);
            m_isMove = false;
        }
    } else {
        const float alpha = std::min(1.0f, image->alpha() + m_fAlphaSpeed * dt);
        image->setAlpha(alpha);
        if (alpha >= 1.0f) m_isMove = false;  // the drift stops; the image stays visible
    }
}
