/*
 * VibrateForTime only arms a timer; update counts it down and, while it runs, places the rectangle
 * at the rest position plus a fresh random offset, so offsets never add up.
 */
#include "framework/widgets/PanelShaker.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
// Draws points from the enclosing square until one falls inside the circle, which spreads them
// evenly over the disc.
glm::vec2 insideUnitCircle() {
    auto& random = engine::Random::shared();
    for (;;) {
        glm::vec2 p(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}
}  // namespace

void PanelShaker::onCreate() { m_rt = sceneObject()->getComponent<engine::RectTransform>(); }

void PanelShaker::start() {
    if (auto* rt = m_rt.get()) m_vInitPosition = rt->anchoredPosition;
}

void PanelShaker::VibrateForTime(float time) {
    shakeTime = time;
    m_isShaking = true;
}

void PanelShaker::update() {
    if (!m_isShaking) return;
    engine::RectTransform* rt = m_rt.get();
    if (shakeTime > 0.0f) {
        if (rt) rt->anchoredPosition = m_vInitPosition + insideUnitCircle() * shakeAmount;
        shakeTime -= engine::Time::deltaTime();
    } else {
        // The rest position is restored in the first frame that finds the time used up.
        shakeTime = 0.0f;
        if (rt) rt->anchoredPosition = m_vInitPosition;
        m_isShaking = false;
    }
}
