#pragma once
// Shakes a whole canvas in space for a while; the last one created is the instance. Nothing
// in the game calls it yet.
//
// The engine's canvases draw in one mode only (fitted to the screen), so the switches to
// camera-space and world-space rendering and back to the overlay are not made; the shake moves
// the component's own object in world space.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

class CanvasShaker : public engine::Component {
public:
    static CanvasShaker* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;
    void update() override;

    // Shakes for `time` seconds of game time.
    void VibrateForTime(float time);

    static inline engine::Handle<CanvasShaker> m_instatnce;
    // The largest offset, in world units.
    float shakeAmount = 0.7f;
    engine::Handle<engine::Canvas> canvas;
    float shakeTime = 0.0f;
    // The rest world position, taken at start.
    glm::vec3 initialPosition{0.0f};
    bool m_isShaking = false;

private:
    void setWorldPosition(glm::vec3 world);
};
