/*
 * Computes a pose from the state's name and time and writes it to the model's joints and mesh
 * colours in every late update. `poseFor` keeps nothing between calls, so the same inputs give the
 * same pose. `start` records the mesh colours once, so the model must be complete by then, and
 * `lateUpdate` tints and restores from those records.
 */
#include "game/runner/RunnerPose.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "game/runner/RunnerController.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRunCycle = 0.6f;      // seconds per stride pair, the run clip's length
// The idle states are registered with this same length, so one loop holds one whole breath.
constexpr float kBreathCycle = 2.4f;
constexpr float kAttackLength = 0.5f;  // the attack clip's length
constexpr float kFlashPeriod = 0.12f;

glm::quat aboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

void collectMeshes(engine::SceneObject* object, std::vector<engine::MeshRenderer*>& out) {
    if (!object) return;
    for (auto* mesh : object->getComponents<engine::MeshRenderer>()) out.push_back(mesh);
    for (std::size_t i = 0; i < object->childCount(); ++i) collectMeshes(object->child(i), out);
}

}  // namespace

RunnerPose::Pose RunnerPose::poseFor(std::string_view state, float t, bool airborne) {
    Pose p;
    // The order of the tests is the priority: damage wins over being airborne, and airborne wins
    // over run, attack and idle.
    if (state == "damage") {
        // Knocked back: leaning away from the run, arms thrown up.
        float k = std::min(t / 0.15f, 1.0f);
        p.lean = -18.0f * k;
        p.armL = p.armR = -70.0f * k;
        p.legL = -15.0f * k;
        p.legR = 10.0f * k;
        // On for the first 0.12 s of each 0.24 s: lit at t = 0.05, unlit at 0.15, lit again at
        // 0.30.
        p.flash = std::fmod(t, 2.0f * kFlashPeriod) < kFlashPeriod;
        return p;
    }
    if (airborne || state == "jump") {
        p.legL = p.legR = -55.0f;
        p.armL = p.armR = -140.0f;
        p.lean = 6.0f;
        return p;
    }
    if (state == "run") {
        float s = std::sin(2.0f * kPi * t / kRunCycle);
        p.legL = 40.0f * s;
        p.legR = -p.legL;
        // Each arm swings against the leg of its side.
        p.armL = -35.0f * s;
        p.armR = -p.armL;
        p.lean = 8.0f;
        p.lift = 0.05f * std::fabs(s);
        return p;
    }
    if (state == "attack") {
        // Wind up behind, strike forward over the head, come back.
        float u = std::clamp(t / kAttackLength, 0.0f, 1.0f);
        // `strike` is negative in the wind-up and positive in the blow. At t = 0.075, u is 0.15
        // and strike is -0.5, so the arm goes 22.5 degrees back; at t = 0.325, u is 0.65 and
        // strike is 1, giving -150 degrees and the full 10 degree lean.
        float strike = u < 0.3f ? -u / 0.3f : std::sin(kPi * (u - 0.3f) / 0.7f);
        p.armR = strike < 0 ? 45.0f * -strike : -150.0f * strike;
        p.lean = 10.0f * std::max(strike, 0.0f);
        p.legL = -10.0f;
        p.legR = 10.0f;
        return p;
    }
    // idle, idle1 and anything unknown: breathing.
    float b = std::sin(2.0f * kPi * t / kBreathCycle);
    p.breathe = 1.0f + 0.02f * b;
    p.armL = p.armR = 3.0f * b;
    return p;
}

void RunnerPose::start() {
    std::vector<engine::MeshRenderer*> meshes;
    collectMeshes(sceneObject(), meshes);
    for (auto* mesh : meshes) m_tints.push_back(Tint{mesh, mesh->color});
}

void RunnerPose::lateUpdate() {
    auto* animator = sceneObject()->getComponentInChildren<engine::Animator>();
    if (!animator) return;
    bool airborne = false;
    auto* runner = sceneObject()->getComponent<RunnerController>();
    // A runner for which `isDisplayUI()` holds, or whose collider is off, keeps the pose of its
    // state even when it is not grounded.
    if (runner && !runner->isDisplayUI())
        if (auto* controller = sceneObject()->getComponent<engine::CharacterController>())
            airborne = !controller->isGrounded() && controller->colliderEnabled();
    Pose p = poseFor(animator->currentStateName(), animator->stateTime(), airborne);

    if (auto* body = m_body.get()) {
        body->transform().localRotation = aboutX(p.lean);
        body->transform().localPosition = glm::vec3(0.0f, p.lift, 0.0f);
        body->transform().localScale = glm::vec3(1.0f, p.breathe, 1.0f);
    }
    struct Joint {
        engine::SceneObject* joint;
        float degrees;
    };
    for (Joint j : {Joint{m_legL.get(), p.legL}, Joint{m_legR.get(), p.legR}, Joint{m_armL.get(), p.armL},
                    Joint{m_armR.get(), p.armR}})
        if (j.joint) j.joint->transform().localRotation = aboutX(j.degrees);

    // Colours are written only when the flash turns on or off. The tint starts from the recorded
    // colour, not the present one, so repeated flashes do not add up: a green of 0.2 becomes 0.64
    // and then returns to 0.2.
    if (p.flash != m_flashing) {
        m_flashing = p.flash;
        for (auto& tint : m_tints) {
            auto* mesh = tint.mesh.get();
            if (!mesh) continue;
            const engine::Color& c = tint.color;
            // A flash is the colour washed towards a light red.
            mesh->color = m_flashing ? engine::Color{1.0f, 0.55f + 0.45f * c.g, 0.55f + 0.45f * c.b, c.a} : c;
        }
    }
}
