// The runner on a floor, driven by a game controller whose own step is held still so that each
// test sets the energy, clock and combo itself: top speeds by character, the stop at no energy,
// the end of a combo boost, stuns, obstacle hits, lanes, jumps and display mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/testing/Harness.h"
#include "game/play/GameControlMgr.h"
#include "game/runner/RunnerController.h"
#include "game/world/layouts/RunnerWorldLayout.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(LEXI_RESOURCES);
// One frame of the harness. A power of two is exact in binary, so 64 steps add up to exactly one
// second and frame counts can be compared without tolerance.
constexpr float kStep = 1.0f / 64.0f;

struct RunnerTest : ::testing::Test {
    Harness h{HarnessOptions{.resources = kResources, .seed = 3}};
    GameControlMgr* game = nullptr;

    void SetUp() override {
        // The templates have to be registered before makeRunner can instantiate a path.
        registerRunnerWorldTemplates(h.runtime().templates());
        SceneObject* floor = SceneObject::create("Floor");
        auto* box = floor->addComponent<engine::BoxCollider>();
        // A box one unit high centred at y = -0.5 has its top at y = 0, the height at which the
        // tests expect a standing runner. In z it reaches from -100 to 300, in x from -10 to 10,
        // which covers the lanes from -2 to 2.
        box->center = {0.0f, -0.5f, 100.0f};
        box->size = {20.0f, 1.0f, 400.0f};
        game = SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
        // Held still: the tests play the controller's part.
        game->setEnabled(false);
        // Energy, clock and game state must all allow running. If any one of them does not, the
        // runner stands still.
        game->fEnergy = 10.0f;
        game->fGameTime = 100.0f;
        game->gameState = GAME_STATE::GAME_PROCESS;
    }

    RunnerController* makeRunner(const std::string& path = "Prefabs/Runner/box_man") {
        SceneObject* model = h.runtime().templates().instantiate(path);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer.
        EXPECT_NE(model, nullptr) << path;
        return model ? model->getComponent<RunnerController>() : nullptr;
    }
    static SceneObject* objectOf(RunnerController* r) { return r->sceneObject(); }
    static engine::Animator* animatorOf(RunnerController* r) {
        return r->sceneObject()->getComponentInChildren<engine::Animator>();
    }
    static engine::CharacterController* controllerOf(RunnerController* r) {
        return r->sceneObject()->getComponent<engine::CharacterController>();
    }
    // The box reaches from y = 0 to 0.9, so the obstacle stands on the floor. Its width of 0.9
    // keeps it within one lane: at x = 2 it covers 1.55 to 2.45. The default tag is the one the
    // runner treats as a hit.
    SceneObject* obstacle(float x, float z, const char* tag = "Robo") {
        SceneObject* o = SceneObject::create("Obstacle");
        o->setTag(tag);
        o->transform().localPosition = {x, 0.0f, z};
        auto* box = o->addComponent<engine::BoxCollider>();
        box->center = {0.0f, 0.45f, 0.0f};
        box->size = {0.9f, 0.9f, 0.9f};
        return o;
    }
};

}  // namespace

TEST_F(RunnerTest, TopSpeedFollowsTheSelectedCharacter) {
    SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    auto* characters = SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
    auto knight = characters->GetCharacterDataByType(4);
    ASSERT_TRUE(knight);
    // The expected speeds in the table rest on this value from the character data. If the data
    // changes, the test stops here and not with misleading speeds below.
    ASSERT_FLOAT_EQ(knight->basespeed, 5.4f);
    struct Case {
        const char* what;
        bool select;
        int level;
        float multiple;
        float top;
    };
    // The factor 2.9 at level 20 fits 0.1 for each level above the first: 1 + 19 * 0.1. The top
    // speed is then 5.4 * 2.9 = 15.66.
    const Case cases[] = {
        {"no character", false, 1, 1.0f, 5.0f},
        {"level 1", true, 1, 1.0f, 5.4f},
        {"level 20", true, 20, 2.9f, 5.4f * 2.9f},
    };
    for (const auto& c : cases) {
        // Level and selection are set before the runner is made, because its speeds are read after
        // its first frame.
        knight->level = c.level;
        characters->setSelectCharacterData(c.select ? knight : nullptr);
        RunnerController* runner = makeRunner();
        h.frame();
        EXPECT_FLOAT_EQ(runner->fSpeedMultiple, c.multiple) << c.what;
        EXPECT_NEAR(runner->speedZ, c.top, 1e-4f) << c.what;
        EXPECT_NEAR(runner->accelerationZ, 10.0f * c.multiple, 1e-4f) << c.what;
        // Acceleration grows with the same factor as the top speed, so the time to reach it does
        // not depend on the level: 5.4 / 10 and 15.66 / 29 are both 0.54 s. Three seconds
        // therefore also show that the speed is held.
        h.advance(3.0);
        EXPECT_NEAR(runner->moveDirection.z, c.top, 1e-4f) << c.what << ": held at top speed";
        EXPECT_NEAR(animatorOf(runner)->speed, c.multiple, 1e-4f) << c.what;
        objectOf(runner)->destroy();
        h.frame();
    }
    EXPECT_TRUE(h.logged("RunnerController : no character is selected, base speed 5"));
}

TEST_F(RunnerTest, StopsInTheSameFrameWhenTheGameStopsRunning) {
    struct Case {
        const char* what;
        float energy, time;
        GAME_STATE state;
    };
    // Each row spoils one of the three conditions and leaves the other two good, so each is shown
    // to stop the runner by itself.
    const Case cases[] = {
        {"no energy", 0.0f, 100.0f, GAME_STATE::GAME_PROCESS},
        {"clock at 0", 10.0f, 0.0f, GAME_STATE::GAME_PROCESS},
        {"game over", 10.0f, 100.0f, GAME_STATE::GAME_RESULT},
    };
    for (const auto& c : cases) {
        game->fEnergy = 10.0f;
        game->fGameTime = 100.0f;
        game->gameState = GAME_STATE::GAME_PROCESS;
        RunnerController* runner = makeRunner();
        h.advance(2.0);
        // The runner must be at speed first, or the checks for a stop would pass without one.
        ASSERT_GT(runner->moveDirection.z, 4.0f) << c.what;
        EXPECT_EQ(animatorOf(runner)->currentStateName(), "run");

        game->fEnergy = c.energy;
        game->fGameTime = c.time;
        game->gameState = c.state;
        float z = objectOf(runner)->worldPosition().z;
        h.frame();
        EXPECT_EQ(runner->moveDirection.z, 0.0f) << c.what;
        // The comparison is exact on purpose: the frame in which the game stops may not move the
        // runner at all.
        EXPECT_EQ(objectOf(runner)->worldPosition().z, z) << c.what;
        // The request for idle is made in the stopping frame, but the animator's state is checked
        // one frame later.
        EXPECT_EQ(animatorOf(runner)->getInteger("animation"), RunnerController::kIdle) << c.what;
        EXPECT_FLOAT_EQ(animatorOf(runner)->speed, 0.75f) << c.what;
        h.frame();
        EXPECT_EQ(animatorOf(runner)->currentStateName(), "idle") << c.what;

        // Running again starts from standstill.
        game->fEnergy = 10.0f;
        game->fGameTime = 100.0f;
        game->gameState = GAME_STATE::GAME_PROCESS;
        h.frame();
        // One step from rest gives acceleration times step, for example 10 / 64 = 0.156. A runner
        // that had kept its old speed would be near 5.
        EXPECT_NEAR(runner->moveDirection.z, runner->accelerationZ * kStep, 1e-5f) << c.what;
        objectOf(runner)->destroy();
        h.frame();
    }
}

TEST_F(RunnerTest, ComboBoostDoublesTheTopAndIsCutTheFrameItEnds) {
    RunnerController* runner = makeRunner();
    game->fComboSpeed = 2.0f;
    h.advance(3.0);
    EXPECT_FLOAT_EQ(runner->moveDirection.z, 2.0f * runner->speedZ);
    EXPECT_FLOAT_EQ(animatorOf(runner)->speed, 2.0f);

    // The speed must fall from twice speedZ to speedZ in a single frame, with no slowing down in
    // between. The animation speed follows the same factor.
    game->fComboSpeed = 1.0f;
    h.frame();
    EXPECT_FLOAT_EQ(runner->moveDirection.z, runner->speedZ);
    EXPECT_FLOAT_EQ(animatorOf(runner)->speed, 1.0f);
}

TEST_F(RunnerTest, JumpRisesAboutOneMetreAndLandsWithinASecond) {
    RunnerController* runner = makeRunner();
    h.advance(0.5);  // the first step starts from the construction velocity (1, 1, 1)
    ASSERT_TRUE(runner->isGrounded());
    runner->Jump();
    float top = 0.0f;
    int frames = 0;
    // The frame runs before the test because the runner was on the ground just before the jump,
    // and a test ahead of the first frame could still see that. The limit of 200 frames, about 3
    // s, ends the loop if it never lands.
    do {
        h.frame();
        ++frames;
        top = std::max(top, objectOf(runner)->worldPosition().y);
    } while (!runner->isGrounded() && frames < 200);
    EXPECT_GT(top, 1.0f);
    EXPECT_LT(top, 1.4f);
    // In frames of 1/64 s these bounds allow 36 to 54 frames in the air.
    EXPECT_GT(frames * kStep, 0.55f);
    EXPECT_LT(frames * kStep, 0.85f);
    EXPECT_NEAR(objectOf(runner)->worldPosition().y, 0.0f, 0.02f);
}

TEST_F(RunnerTest, StunDuringAJumpKeepsFallingButHoldsTheRunnerForASecond) {
    RunnerController* runner = makeRunner();
    h.advance(1.0);
    ASSERT_TRUE(runner->isGrounded());
    runner->Jump();
    // Eight frames are 0.125 s, enough to be clearly off the floor and still early in the jump.
    h.frame(8);
    ASSERT_GT(objectOf(runner)->worldPosition().y, 0.3f);

    runner->Damaged();
    EXPECT_EQ(runner->Life(), RunnerController::DefaultLife) << "a wrong answer costs no life";
    const float z = objectOf(runner)->worldPosition().z;
    const float x = objectOf(runner)->worldPosition().x;
    // The lane is set directly because MoveToLeft and MoveToRight refuse in the air. This way the
    // check on x covers the sideways movement itself.
    runner->targetLane = 1;  // steering is held too
    int frames = 0;
    while (runner->IsStan()) {
        h.frame();
        ++frames;
        EXPECT_EQ(objectOf(runner)->worldPosition().z, z);
        EXPECT_EQ(objectOf(runner)->worldPosition().x, x);
        // The state is checked only while the stun lasts, since the frame that ends it may already
        // leave the damage animation. The position checks above also cover that last frame.
        if (runner->IsStan()) {
            EXPECT_EQ(animatorOf(runner)->currentStateName(), "damage");
        }
        ASSERT_LT(frames, 200);
    }
    // 64 frames of 1/64 s are exactly the one second of the stun.
    EXPECT_EQ(frames, 64);
    EXPECT_TRUE(runner->isGrounded()) << "gravity acts during the stun";
    EXPECT_NEAR(objectOf(runner)->worldPosition().y, 0.0f, 0.02f);
    h.frame(2);
    EXPECT_GT(objectOf(runner)->worldPosition().z, z);
}

TEST_F(RunnerTest, ThreeObstacleHitsLeaveTheRunnerStandingForGood) {
    RunnerController* runner = makeRunner();
    // Handles become empty when their object is destroyed, so they can be asked afterwards whether
    // it still exists. A plain pointer to a removed obstacle would dangle.
    engine::Handle<SceneObject> obstacles[] = {obstacle(0.0f, 4.0f), obstacle(0.0f, 9.0f), obstacle(0.0f, 14.0f)};
    engine::Handle<SceneObject> beside = obstacle(2.0f, 3.0f);
    engine::Handle<SceneObject> plain = obstacle(0.0f, 2.0f, "Untagged");
    // As a trigger the box does not block the runner, who has to pass it at z = 2 to reach the
    // obstacles behind.
    plain.get()->getComponent<engine::BoxCollider>()->isTrigger = true;
    // At a speed of 5 the way to z = 14 takes about 3 s, and two stuns of a second and the new
    // starts bring it to under 6 s. The rest is margin.
    h.advance(12.0);
    EXPECT_EQ(runner->Life(), 0);
    for (const auto& o : obstacles) EXPECT_FALSE(o.get()) << "a hit obstacle is removed";
    EXPECT_TRUE(beside.get()) << "obstacles in other lanes are not hit";
    EXPECT_TRUE(plain.get()) << "objects without the tag change nothing";
    for (const char* line : {"hit robo life : 2", "hit robo life : 1", "hit robo life : 0"})
        EXPECT_TRUE(h.logged(line)) << line;

    const float z = objectOf(runner)->worldPosition().z;
    // Five seconds are far longer than a normal stun. With no life left the stun does not run out.
    h.advance(5.0);
    EXPECT_TRUE(runner->IsStan());
    EXPECT_EQ(objectOf(runner)->worldPosition().z, z);
    runner->MoveToLeft();
    runner->Jump();
    EXPECT_EQ(runner->targetLane, 0);
    // Zero or below is accepted, since gravity may leave a downward speed. A jump would make it
    // positive.
    EXPECT_LE(runner->moveDirection.y, 0.0f);
}

TEST_F(RunnerTest, ContactsDuringAStunOrWithoutTheTagChangeNothing) {
    RunnerController* runner = makeRunner();
    h.frame();
    struct Case {
        const char* what;
        float stun;
        const char* tag;
        int life;
    };
    // A hit counts only with the right tag and outside a stun. The middle row shows that a second
    // contact during a stun neither costs a life nor extends the stun: recoverTime stays at 0.5.
    const Case cases[] = {
        {"obstacle", 0.0f, "Robo", 2},
        {"during a stun", 0.5f, "Robo", 3},
        {"other tag", 0.0f, "Untagged", 3},
    };
    for (const auto& c : cases) {
        runner->life = 3;
        runner->recoverTime = c.stun;
        // The obstacle is placed far from the runner, so the contact comes from the direct call
        // below and not from the physics.
        SceneObject* other = obstacle(5.0f, 50.0f, c.tag);
        auto* box = other->getComponent<engine::BoxCollider>();
        runner->OnControllerHit(engine::ControllerHit{other, box, {0, 0, -1}, {0, 0, 1}});
        EXPECT_EQ(runner->life, c.life) << c.what;
        EXPECT_EQ(runner->recoverTime, c.life == 2 ? RunnerController::StunDuration : c.stun) << c.what;
    }
}

TEST_F(RunnerTest, LanesAreClampedAndRefusedInTheAir) {
    RunnerController* runner = makeRunner();
    game->fEnergy = 0.0f;  // standing still keeps the checks about lanes alone
    h.advance(0.5);
    struct Case {
        int from;
        bool left;
        int to;
    };
    // The lanes run from -2 to 2. A move at the edge leaves the lane as it is, and the other moves
    // change it by one.
    for (auto c : {Case{0, true, -1}, Case{-2, true, -2}, Case{0, false, 1}, Case{2, false, 2}, Case{-2, false, -1}}) {
        runner->targetLane = c.from;
        c.left ? runner->MoveToLeft() : runner->MoveToRight();
        EXPECT_EQ(runner->targetLane, c.to) << c.from << (c.left ? " left" : " right");
    }

    runner->targetLane = 0;
    h.frame(30);
    runner->Jump();
    h.frame(4);
    ASSERT_FALSE(runner->isGrounded());
    // One move left and two right would end in lane 1 if they were accepted. A single pair would
    // cancel out and hide that.
    runner->MoveToLeft();
    runner->MoveToRight();
    runner->MoveToRight();
    EXPECT_EQ(runner->targetLane, 0);
}

TEST_F(RunnerTest, ArrowKeysSteerToTheNextLaneInAQuarterSecond) {
    RunnerController* runner = makeRunner();
    h.advance(0.5);
    h.pressKey(engine::KeyCode::LeftArrow);
    h.frame();
    // The key is held for a single frame, which must move the target by one lane.
    h.releaseKey(engine::KeyCode::LeftArrow);
    EXPECT_EQ(runner->targetLane, -1);
    h.advance(0.25);
    // The runner closes in on the lane centre, x = -1 for lane -1. After a quarter second 0.06 is
    // allowed, after three quarters only 0.002.
    EXPECT_NEAR(objectOf(runner)->worldPosition().x, -1.0f, 0.06f);
    h.advance(0.5);
    EXPECT_NEAR(objectOf(runner)->worldPosition().x, -1.0f, 0.002f);

    h.pressKey(engine::KeyCode::Space);
    h.frame();
    h.releaseKey(engine::KeyCode::Space);
    EXPECT_FALSE(runner->isGrounded());
    EXPECT_GT(runner->moveDirection.y, 0.0f);
}

TEST_F(RunnerTest, DisplayModeStandsAndPlaysItsAnimations) {
    struct Case {
        const char* what;
        bool forceRun;
        const char* after;
    };
    const Case cases[] = {
        {"forced run keeps running", true, "run"},
        {"run ends in idle", false, "idle"},
    };
    for (const auto& c : cases) {
        RunnerController* runner = makeRunner();
        // The fixture leaves energy, clock and state ready for running, so it is display mode
        // alone that keeps the runner in place.
        runner->setDisplayUI(true);
        runner->setForceRun(c.forceRun);
        h.frame(3);
        EXPECT_EQ(animatorOf(runner)->currentStateName(), "idle1") << c.what << ": the entry state is left alone";
        EXPECT_FALSE(controllerOf(runner)->colliderEnabled());
        EXPECT_EQ(runner->moveDirection, glm::vec3(0.0f));
        const glm::vec3 at = objectOf(runner)->worldPosition();

        // Both cases ask for the same run. After 2 s the forced one is still running, while the
        // other has played out and returned to idle.
        runner->Animation_Run_By_Speed(1.0f);
        h.advance(2.0);
        EXPECT_EQ(animatorOf(runner)->currentStateName(), c.after) << c.what;
        EXPECT_FLOAT_EQ(animatorOf(runner)->speed, 1.0f) << c.what;
        EXPECT_EQ(objectOf(runner)->worldPosition(), at) << c.what;
        objectOf(runner)->destroy();
        h.frame();
    }
}

TEST_F(RunnerTest, DisplayModeAttackPlaysAndHandsItsHitToTheHook) {
    RunnerController* runner = makeRunner();
    std::vector<RunnerController*> hits;
    // The hook is set on the class, not on one runner, and learns from its argument who attacked.
    RunnerController::SetAttackHitHook([&hits](RunnerController& attacker) { hits.push_back(&attacker); });
    runner->setDisplayUI(true);
    runner->Process_UI();
    h.frame(3);
    runner->Animation_Idle();
    h.advance(3.0);
    ASSERT_EQ(animatorOf(runner)->currentStateName(), "idle");

    // Asked for in the frame's update, before the animator switches in its late step.
    runner->Animation_Attack();
    h.frame();
    EXPECT_EQ(animatorOf(runner)->currentStateName(), "attack");
    // The hit comes from an event within the attack animation, not from the request, so none may
    // have arrived in the first frame.
    EXPECT_TRUE(hits.empty());
    h.advance(0.3);
    EXPECT_TRUE(h.logged("CharacterHitFromAniEvent"));
    EXPECT_EQ(hits, std::vector<RunnerController*>{runner});
    h.advance(0.5);
    EXPECT_EQ(animatorOf(runner)->currentStateName(), "idle");
    // The attack has ended by now, and the count shows that its event fired once.
    EXPECT_EQ(hits.size(), 1u);
}
