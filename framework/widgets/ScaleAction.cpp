/*
 * Action only stores the range and speed; update moves the current scale linearly and clamps it at
 * the target, so the equality test that ends the motion is met exactly.
 */
#include "framework/widgets/ScaleAction.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void ScaleAction::onCreate() { m_rt = sceneObject()->getComponent<engine::RectTransform>(); }

void ScaleAction::Action(float _fNowScale, float _fTargetScale, float _fScaleSpeed) {
    m_fNowScale = _fNowScale;
    m_fTargetScale = _fTargetScale;
    m_fScaleSpeed = _fScaleSpeed;
}

void ScaleAction::update() {
    // At rest the element's scale is left alone, so others may scale it meanwhile.
    if (m_fNowScale == m_fTargetScale) return;
    // From 1.7 to 1 at speed 2, a frame of 0.1 s takes off 0.2.
    const float step = m_fScaleSpeed * engine::Time::deltaTime();
    if (m_fNowScale < m_fTargetScale)
        m_fNowScale = std::min(m_fNowScale + step, m_fTargetScale);
    else
        m_fNowScale = std::max(m_fNowScale - step, m_fTargetScale);
    if (m_rt.get()) sceneObject()->transform().localScale = glm::vec3(m_fNowScale);
}
