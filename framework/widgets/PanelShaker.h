#pragma once
// Shakes a UI rectangle randomly around its rest position for a while (the result popup's star
// panel) and always comes to rest exactly where it started.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class PanelShaker : public engine::Component {
public:
    void onCreate() override;
    void start() override;
    void update() override;

    // Shakes for `time` seconds of game time; a call while shaking replaces the time left.
    void VibrateForTime(float time);

    // The largest offset, in layout units.
    float shakeAmount = 5.0f;
    float shakeTime = 0.0f;
    // Taken at start.
    glm::vec2 m_vInitPosition{0.0f, 0.0f};
    bool m_isShaking = false;
    engine::Handle<engine::RectTransform> m_rt;
};
