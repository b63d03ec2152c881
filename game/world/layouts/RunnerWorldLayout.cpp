#include "game/world/layouts/RunnerWorldLayout.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "game/runner/layouts/RunnerModels.h"
#include "game/world/CameraFollow.h"
#include "game/world/RunnerEffects.h"
#include "game/world/StageGenerator.h"
#include "game/world/layouts/StageThemes.h"

namespace {

// Behind and above the runner's start, looking down the track. The HUD covers the top of the
// portrait canvas and the question board its lower 40 %, so the runner's middle sits on the
// screen's centre line: the camera pitches down by the angle under which it sees that point.
constexpr glm::vec3 kCameraOffset{0.0f, 4.6f, -8.0f};
constexpr float kRunnerMiddle = 0.8f;
constexpr float kFieldOfView = 60.0f;

}  // namespace

void buildRunnerWorld(engine::Scene&) {
    engine::SceneObject* cameraObject = engine::SceneObject::create("GameCamera");
    cameraObject->transform().localPosition = kCameraOffset;
    float pitch = std::atan2(kCameraOffset.y - kRunnerMiddle, -kCameraOffset.z);
    cameraObject->transform().localRotation = glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->perspective = true;
    camera->fieldOfView = kFieldOfView;
    camera->nearClip = 0.3f;
    camera->farClip = 200.0f;
    camera->depth = -1.0f;
    cameraObject->addComponent<CameraFollow>()->followSpeed = 8.0f;

    // Three pieces ahead of the runner's reach 90 to 120 m, where the fog has hidden the track.
    auto* generator = engine::SceneObject::create("StageGenerator")->addComponent<StageGenerator>();
    generator->preInstantiate = 3;
    generator->startTipIndex = 1;

    engine::SceneObject::create("RunnerEffects")->addComponent<RunnerEffects>();
}

void registerRunnerWorldTemplates(engine::Templates& templates) {
    const engine::ResourceStore& resources = engine::Runtime::current().resources();
    registerStageThemeTemplates(templates, resources);
    registerRunnerModelTemplates(templates, resources);
}

std::vector<std::string> runnerThemeTemplates() {
    std::vector<std::string> out;
    for (const std::string& name : stageThemeNames()) out.push_back(stageThemeTemplate(name));
    return out;
}
