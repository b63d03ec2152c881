/*
 * Moves the object to a fresh random offset around its rest position each frame while a countdown
 * runs, then puts it back. A new VibrateForTime() call replaces the time left.
 */
#include "framework/widgets/CanvasShaker.h"

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
glm::vec3 insideUnitSphere() {
    auto& random = engine::Random::shared();
    // Points of the cube outside the sphere are drawn again, which keeps the spread even; about
    // half pass.
    for (;;) {
        glm::vec3 p(random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void CanvasShaker::onCreate() { m_instatnce = this; }

void CanvasShaker::start() { initialPosition = sceneObject()->worldPosition(); }

void CanvasShaker::VibrateForTime(float time) {
    shakeTime = time;
    m_isShaking = true;
}

void CanvasShaker::setWorldPosition(glm::vec3 world) {
    engine::SceneObject* object = sceneObject();
    if (engine::SceneObject* parent = object->parent())
        object->transform().localPosition = glm::vec3(glm::inverse(parent->worldMatrix()) * glm::vec4(world, 1.0f));
    else
        object->transform().localPosition = world;
}

void CanvasShaker::update() {
    if (!m_isShaking) return;
    // With 0.02 s left and 0.016 s frames, two frames shake and the third restores the rest
    // position.
    if (shakeTime > 0.0f) {
        setWorldPosition(initialPosition + insideUnitSphere() * shakeAmount);
        shakeTime -= engine::Time::deltaTime();
    } else {
        shakeTime = 0.0f;
        setWorldPosition(initialPosition);
        m_isShaking = false;
    }
}
