/*
 * Frame time gathers until it covers one delay, then the index moves on and wraps; start must come
 * first, as it sets the delay and finds the image.
 */
#include "framework/widgets/SimpleSpriteAnimation.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void SimpleSpriteAnimation::start() {
    // A frame rate of 0 or less never changes frames: the first one stays.
    m_fAnimationDelay = m_nFramePerSeconds > 0 ? 1.0f / static_cast<float>(m_nFramePerSeconds)
                                               : std::numeric_limits<float>::infinity();
    m_image = sceneObject()->getComponent<engine::Image>();
    m_nIndex = 0;
    show();
}

void SimpleSpriteAnimation::lateUpdate() {
    m_fTime += engine::Time::deltaTime();
    if (m_fTime < m_fAnimationDelay) return;
    ++m_nIndex;
    // Keeping the remainder holds the average rate: at 16 per second the delay is 0.0625 s, so
    // 0.07 s carries 0.0075 s over.
    m_fTime -= m_fAnimationDelay;
    if (m_nIndex >= static_cast<int>(m_arraySprite.size())) m_nIndex = 0;
    show();
}

void SimpleSpriteAnimation::show() {
    if (m_nIndex < 0 || m_nIndex >= static_cast<int>(m_arraySprite.size())) return;
    if (auto* image = m_image.get()) image->sprite = m_arraySprite[static_cast<std::size_t>(m_nIndex)];
}
