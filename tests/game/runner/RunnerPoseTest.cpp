// The runner's pose: which limbs swing how in each animation, and that a running model's joints
// (and what is attached to them) really turn, at the animator's speed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "game/play/GameControlMgr.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerPose.h"
#include "game/world/layouts/RunnerWorldLayout.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

namespace fs = std::filesystem;
// Checks the pose at two levels. The first test calls RunnerPose::poseFor directly, with no scene,
// and compares signs and bounds of the angles it returns for a name, a time and a flag. The second
// builds a floor, a GameControlMgr and the knight prefab in a Harness, lets frames pass and reads
// the joints' transforms. Its phases share one scene and depend on their order: run, then idle
// once the energy is gone, then a hit.
const fs::path kResources = fs::path(LEXI_RESOURCES);

// Reads the rotation relative to the parent joint, so the way the whole knight faces does not
// enter. The angle is the one about the x axis, in degrees.
float pitchOf(const SceneObject* o) { return glm::degrees(glm::pitch(o->transform().localRotation)); }

}  // namespace

TEST(RunnerPoseTest, EachAnimationHasItsOwnPose) {
    using P = RunnerPose::Pose;
    // A quarter of the run cycle: the legs and arms at their widest.
    P run = RunnerPose::poseFor("run", 0.15f, false);
    EXPECT_GT(std::fabs(run.legL), 30.0f);
    EXPECT_FLOAT_EQ(run.legL, -run.legR) << "legs swing opposite";
    // A negative product means opposite signs; it would also fail if either angle were zero.
    EXPECT_LT(run.armL * run.legL, 0.0f) << "an arm swings against the leg of its side";
    EXPECT_FLOAT_EQ(run.armR, -run.armL);
    EXPECT_GT(run.lean, 0.0f) << "leans into the run";
    // 0.45 lies 0.3 after the first sample, which is half of a 0.6 cycle, just as 0.15 is a
    // quarter of it.
    P later = RunnerPose::poseFor("run", 0.45f, false);
    EXPECT_LT(later.legL * run.legL, 0.0f) << "half a cycle on, the legs have changed sides";

    // The flag overrides the name: a run sampled with it set must meet the same bounds as the jump
    // itself.
    for (P jump : {RunnerPose::poseFor("jump", 0.2f, false), RunnerPose::poseFor("run", 0.15f, true)}) {
        EXPECT_LT(jump.legL, -30.0f) << "tucked";
        EXPECT_FLOAT_EQ(jump.legL, jump.legR);
        EXPECT_LT(jump.armL, -90.0f);
    }

    P hit = RunnerPose::poseFor("damage", 0.3f, false);
    EXPECT_LT(hit.lean, 0.0f) << "leans back";
    // Only the difference between the two moments counts, so either of them may be the lit one.
    EXPECT_NE(RunnerPose::poseFor("damage", 0.05f, false).flash, RunnerPose::poseFor("damage", 0.17f, false).flash)
        << "flashes";

    // The two idle names are sampled 1.2 apart, once above and once below the resting scale of 1.
    P breatheIn = RunnerPose::poseFor("idle", 0.6f, false), breatheOut = RunnerPose::poseFor("idle1", 1.8f, false);
    EXPECT_GT(breatheIn.breathe, 1.0f);
    EXPECT_LT(breatheOut.breathe, 1.0f);
    EXPECT_FALSE(breatheIn.flash);

    P windUp = RunnerPose::poseFor("attack", 0.1f, false), strike = RunnerPose::poseFor("attack", 0.3f, false);
    EXPECT_GT(windUp.armR, 0.0f) << "the striking arm goes back first";
    EXPECT_LT(strike.armR, -90.0f) << "then over the head";
    EXPECT_FLOAT_EQ(strike.armL, 0.0f);
}

TEST(RunnerPoseTest, RunningModelSwingsItsLimbsAndTheirAttachments) {
    Harness h{HarnessOptions{.resources = kResources}};
    registerRunnerWorldTemplates(h.runtime().templates());
    SceneObject* floor = SceneObject::create("Floor");
    auto* box = floor->addComponent<engine::BoxCollider>();
    // The centre at -0.5 with a height of 1 puts the top of the floor at y = 0; along z it reaches
    // from -50 to 150.
    box->center = {0.0f, -0.5f, 50.0f};
    box->size = {10.0f, 1.0f, 200.0f};
    auto* game = SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
    // The manager only holds state here: it is disabled before its fields are set, and the test
    // changes the energy itself further down.
    game->setEnabled(false);
    game->fEnergy = 10.0f;
    game->fGameTime = 100.0f;
    game->gameState = GAME_STATE::GAME_PROCESS;

    SceneObject* knight = h.runtime().templates().instantiate("Prefabs/Runner/knight");
    ASSERT_NE(knight, nullptr);
    SceneObject* legL = knight->find("Model/leg_l");
    SceneObject* legR = knight->find("Model/leg_r");
    SceneObject* sword = knight->find("Model/arm_r/sword");
    ASSERT_TRUE(legL && legR && sword) << "the sword rides on the right arm's joint";
    EXPECT_EQ(legL->transform().localPosition, glm::vec3(-0.11f, 0.5f, 0.0f)) << "joints sit at the pivots";
    // Taken before any frame has run, so the arm is still in the prefab's own position.
    const glm::vec3 swordAtRest = sword->worldPosition();

    h.advance(1.0);
    auto* animator = knight->getComponent<engine::Animator>();
    ASSERT_EQ(animator->currentStateName(), "run");
    bool swung = false, opposite = true;
    // One frame past 20 degrees is enough for swung, while opposite has to hold in each of the 20
    // frames.
    for (int i = 0; i < 20; ++i) {
        h.frame();
        float l = pitchOf(legL), r = pitchOf(legR);
        swung = swung || std::fabs(l) > 20.0f;
        // The sum is compared with a small tolerance because the angles come back out of
        // quaternions.
        opposite = opposite && std::fabs(l + r) < 0.01f;
    }
    EXPECT_TRUE(swung);
    EXPECT_TRUE(opposite);
    EXPECT_NE(sword->worldPosition().y - knight->worldPosition().y, swordAtRest.y) << "the sword swings with the arm";

    // Stopped: idle at speed 0.75, breathing, limbs nearly still.
    game->fEnergy = 0.0f;
    h.advance(1.0);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_LT(std::fabs(pitchOf(legL)), 1.0f);

    // A hit flashes the colours and they come back afterwards.
    auto* body = knight->find("Model/body")->getComponent<engine::MeshRenderer>();
    const engine::Color bodyColor = body->color;
    knight->getComponent<RunnerController>()->Damaged();
    bool flashed = false;
    // The flash switches on and off, so a single sample could fall in an unlit moment; one changed
    // frame among 30 is enough.
    for (int i = 0; i < 30; ++i) {
        h.frame();
        flashed = flashed || !(body->color == bodyColor);
    }
    EXPECT_TRUE(flashed);
    // Waits until the damage pose is over before the colour is compared with the one saved ahead
    // of the hit.
    h.advance(1.5);
    EXPECT_EQ(body->color, bodyColor);
}
