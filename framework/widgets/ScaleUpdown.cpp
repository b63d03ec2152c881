/*
 * A three-state machine stepped once per frame: up runs to the large end, down to the small one,
 * and wait holds there if a delay is set.
 */
#include "framework/widgets/ScaleUpdown.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void ScaleUpdown::onCreate() { m_rt = sceneObject()->getComponent<engine::RectTransform>(); }

void ScaleUpdown::update() {
    const float dt = engine::Time::deltaTime();
    switch (m_scaleState) {
    case eScaleUpDown::up:
        m_fNowScale += m_fScaleSpeed * dt;
        if (m_fNowScale >= m_fTargetScale_Up) {
            // Clamping drops the overshoot of a long frame, so the scale turns round exactly at
            // the end value.
            m_fNowScale = m_fTargetScale_Up;
            m_scaleState = eScaleUpDown::down;
        }
        break;
    case eScaleUpDown::down:
        m_fNowScale -= m_fScaleSpeed * dt;
        if (m_fNowScale <= m_fTargetScale_Down) {
            m_fNowScale = m_fTargetScale_Down;
            if (m_fWaitDelay > 0.0f) {
                m_scaleState = eScaleUpDown::wait;
                // The timer is shared by all pauses and must restart, or later ones would end at
                // once.
                m_fTime = 0.0f;
            } else {
                m_scaleState = eScaleUpDown::up;
            }
        }
        break;
    case eScaleUpDown::wait:
        m_fTime += dt;
        if (m_fTime >= m_fWaitDelay) m_scaleState = eScaleUpDown::up;
        return;  // the pause leaves the scale alone
    }
    if (m_rt.get()) sceneObject()->transform().localScale = glm::vec3(m_fNowScale);
}
