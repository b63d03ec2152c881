#include "game/world/SimpleParallax.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void SimpleParallax::onCreate() { findRects(); }

void SimpleParallax::findRects() {
    if (auto* image = m_image_1.get()) m_rt_1 = image->sceneObject()->getComponent<engine::RectTransform>();
    if (auto* image = m_image_2.get()) m_rt_2 = image->sceneObject()->getComponent<engine::RectTransform>();
    m_rt_Left = m_rt_1;
    m_rt_Right = m_rt_2;
}

void SimpleParallax::lateUpdate() {
    // Images set after creation (a component added outside a scene build) are picked up here.
    if (!m_rt_Left.get() && !m_rt_Right.get()) findRects();
    auto* left = m_rt_Left.get();
    auto* right = m_rt_Right.get();
    if (!left || !right) return;
    left->anchoredPosition.x -= engine::Time::deltaTime() * m_fMoveSpeed;
    float width = left->size().x;
    right->anchoredPosition = {left->anchoredPosition.x + width, left->anchoredPosition.y};
    // Every canvas lays out on the same reference width, whichever m_scaler names.
    constexpr float referenceWidth = engine::Canvas::kReferenceWidth;
    if (left->anchoredPosition.x + width / 2.0f <= -referenceWidth / 2.0f) std::swap(m_rt_Left, m_rt_Right);
}
