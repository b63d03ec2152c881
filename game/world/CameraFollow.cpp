#include "game/world/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/runner/RunnerManager.h"

void CameraFollow::start() {
    auto* runners = RunnerManager::Instance();
    target = runners ? runners->nowRunner() : nullptr;
    auto* runner = target.get();
    if (!runner) return;
    diff = runner->worldPosition() - sceneObject()->worldPosition();
}

void CameraFollow::lateUpdate() {
    auto* runner = target.get();
    if (!runner) return;
    glm::vec3& position = sceneObject()->transform().localPosition;
    // Clamped so that a long frame lands on the runner instead of overshooting it.
    float t = std::clamp(engine::Time::deltaTime() * followSpeed, 0.0f, 1.0f);
    position = glm::mix(position, runner->worldPosition() - diff, t);
}
