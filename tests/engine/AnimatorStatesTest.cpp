// Animator states: integer values chosen states, normalised time, speed, animation events and
// the entry state.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using engine::Animator;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// A power of two is exact in binary, so sums of steps carry no rounding error and 0.5 s is exactly
// 32 steps.
constexpr float kStep = 1.0f / 64.0f;  // the harness step

// A runner's animator: the "idle1" entry state and the five ids.
Animator* makeRunnerAnimator() {
    auto* a = SceneObject::create("Model")->addComponent<Animator>();
    // States take a name, a length in seconds and whether they loop. idle1 is added first and is
    // the current state before anything is set or played. It has no mapped integer, so no value of
    // "animation" leads back to it.
    a->addState("idle1", 2.0f, true);
    a->addState("damage", 0.5f, false);
    a->addState("idle", 1.0f, true);
    a->addState("attack", 0.75f, false);
    a->addState("run", 0.5f, true);
    a->addState("jump", 0.8f, false);
    // The states are added before they are mapped, because a mapping to an unknown state has no
    // effect.
    a->mapInteger("animation", 5, "damage");
    a->mapInteger("animation", 8, "idle");
    a->mapInteger("animation", 9, "attack");
    a->mapInteger("animation", 13, "run");
    a->mapInteger("animation", 16, "jump");
    return a;
}

}  // namespace

TEST(AnimatorStatesTest, EachMappedValueSwitchesStateAtTheNextStep) {
    struct Case {
        int value;
        const char* state;
    };
    const Case cases[] = {{5, "damage"}, {8, "idle"}, {9, "attack"}, {13, "run"}, {16, "jump"}};
    Harness h;
    Animator* a = makeRunnerAnimator();
    h.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string before = a->currentStateName();
        a->setInteger("animation", c.value);
        // setInteger only stores the value. The switch waits for the next step, so several values
        // set in one frame don't run through several states.
        EXPECT_EQ(a->currentStateName(), before);
        h.frame();
        EXPECT_EQ(a->currentStateName(), c.state);
        // The frame that switches also advances the new state, so its time is one step and not
        // zero.
        EXPECT_FLOAT_EQ(a->stateTime(), kStep);
    }
}

TEST(AnimatorStatesTest, TheEntryStateStaysUntilAMappedValueIsSet) {
    Harness h;
    Animator* a = makeRunnerAnimator();
    EXPECT_EQ(a->currentStateName(), "idle1");
    h.advance(3.0);
    EXPECT_EQ(a->currentStateName(), "idle1");
    // Three seconds of a 2 s loop give 1.5: the normalised time counts whole loops and does not
    // wrap at 1.
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-4f);
    a->setInteger("other", 8);       // not a mapped parameter
    a->setInteger("animation", 99);  // not a mapped value
    h.frame();
    EXPECT_EQ(a->currentStateName(), "idle1");
    a->setInteger("animation", 8);
    h.frame();
    EXPECT_EQ(a->currentStateName(), "idle");
}

TEST(AnimatorStatesTest, NormalisedTimeOfAOneShotClipGrowsPastOne) {
    Harness h;
    Animator* a = makeRunnerAnimator();
    a->setInteger("animation", 16);  // jump, 0.8 s
    h.advance(0.5);
    // 0.5 / 0.8 = 0.625 here. After the second half second it is 1.25, as a finished one-shot
    // stays current and its time goes on.
    EXPECT_LT(a->normalizedTime(), 1.0f);
    h.advance(0.5);
    EXPECT_EQ(a->currentStateName(), "jump");
    EXPECT_NEAR(a->normalizedTime(), 1.0f / 0.8f, 1e-4f);
    EXPECT_FALSE(a->currentStateLoops());
    // The same value again does not restart it; play() does.
    a->setInteger("animation", 16);
    // A restart would give about 0.02 after one step, so a value above 1 shows that the clip went
    // on.
    h.frame();
    EXPECT_GT(a->normalizedTime(), 1.0f);
    // play() acts at once, with no step in between, and starts the state over even when it is
    // already current.
    a->play("jump");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST(AnimatorStatesTest, SpeedAndTheTimeScaleScaleTheStateTime) {
    struct Case {
        float speed, timeScale, expected;
    };
    // The expected time is speed times time scale over one second, with a negative speed counted
    // as 0: clips don't run backwards. The last case is 2 * 0.5 = 1.
    const Case cases[] = {{1, 1, 1.0f}, {2, 1, 2.0f}, {0.5f, 1, 0.5f}, {0, 1, 0.0f}, {-1, 1, 0.0f}, {1, 0, 0.0f}, {2, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
        Harness h;
        Animator* a = makeRunnerAnimator();
        a->setInteger("animation", 13);
        h.frame();
        // Taken after the frame that switched state, so that frame's step, run at normal speed, is
        // not counted.
        const float start = a->stateTime();
        a->speed = c.speed;
        engine::Time::setTimeScale(c.timeScale);
        h.advance(1.0);
        EXPECT_NEAR(a->stateTime() - start, c.expected, 1e-4f);
    }
}

TEST(AnimatorStatesTest, EventsFireOnceWhenCrossedAndOncePerLoopWhenLooping) {
    struct Case {
        const char* what;
        int value;
        const char* state;
        float eventTime;
        double seconds;
        int fired;
    };
    // The run clip loops every 0.5 s, so in 2 s an event at 0.25 is crossed at 0.25, 0.75, 1.25
    // and 1.75. An event at 0 fires at 0, 0.5, 1 and 1.5; the loop that would begin at exactly 2 s
    // is not counted yet.
    const Case cases[] = {
        {"one-shot, crossed once", 9, "attack", 0.3f, 2.0, 1},
        {"one-shot, not reached yet", 9, "attack", 0.3f, 0.25, 0},
        {"looping 0.5 s clip over 2 s", 13, "run", 0.25f, 2.0, 4},
        {"looping, at the start of each loop", 13, "run", 0.0f, 2.0, 4},
        {"looping, before the first crossing", 13, "run", 0.4f, 0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        Animator* a = makeRunnerAnimator();
        a->addEvent(c.state, c.eventTime, "CharacterHitFromAniEvent");
        std::vector<std::string> fired;
        a->onEvent = [&](const std::string& f) { fired.push_back(f); };
        // The first frame both switches and advances, so the whole of c.seconds is spent in the
        // state under test.
        a->setInteger("animation", c.value);
        h.advance(c.seconds);
        EXPECT_EQ(static_cast<int>(fired.size()), c.fired);
        for (const auto& f : fired) EXPECT_EQ(f, "CharacterHitFromAniEvent");
    }
}

TEST(AnimatorStatesTest, ALongStepFiresEachLoopsEventWithoutRunningAway) {
    Harness h;
    Animator* a = makeRunnerAnimator();
    a->play("run");
    a->addEvent("run", 0.1f, "step");
    int fired = 0;
    a->onEvent = [&](const std::string&) { ++fired; };
    // Calls step directly to cover six loops in one go: the event is crossed at 0.1, 0.6 and so on
    // up to 2.6. Comparing just the start and end positions within the clip would miss them.
    a->step(3.0f);  // six loops of 0.5 s
    EXPECT_EQ(fired, 6);
    fired = 0;
    // At 0.5 s a loop this would be two million events. The test leaves the exact cap open, but at
    // least one call and at most 64 are required.
    a->step(1.0e6f);  // a stall: capped, not two million calls
    EXPECT_GT(fired, 0);
    EXPECT_LE(fired, 64);
}

TEST(AnimatorStatesTest, AHandlerMayChangeStateOrDestroyTheAnimator) {
    Harness h;
    Animator* a = makeRunnerAnimator();
    a->play("attack");
    a->addEvent("attack", 0.1f, "first");
    a->addEvent("attack", 0.2f, "second");
    std::vector<std::string> fired;
    // The 0.5 s step covers both events, so "second" would fire too if step went on through the
    // list after the handler changed the state.
    a->onEvent = [&](const std::string& f) {
        fired.push_back(f);
        a->play("idle");  // the rest of the attack's events belong to a state left behind
    };
    a->step(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first"}));
    EXPECT_EQ(a->currentStateName(), "idle");

    Animator* b = makeRunnerAnimator();
    // The handle does not keep the animator alive; it serves to ask afterwards whether it is gone,
    // which the raw pointer cannot tell.
    engine::Handle<Animator> handle = b;
    b->play("attack");
    b->addEvent("attack", 0.1f, "first");
    b->addEvent("attack", 0.2f, "second");
    int calls = 0;
    b->onEvent = [&](const std::string&) {
        // Counted before the destroy, because this function belongs to the animator and its
        // captures may go with it.
        ++calls;
        // The object goes away while its own step is running, so step must notice this when the
        // handler returns and touch no member after it.
        b->sceneObject()->destroyImmediate();
    };
    b->step(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.alive());
}

TEST(AnimatorStatesTest, AMappedValueWinsOverAPlayedState) {
    Harness h;
    Animator* a = makeRunnerAnimator();
    a->setInteger("animation", 13);
    h.frame();
    // play() takes effect at once, but "animation" still holds 13, so the next step goes back to
    // run. A played state lasts only while no mapped value points elsewhere.
    a->play("attack");
    EXPECT_EQ(a->currentStateName(), "attack");
    h.frame();
    EXPECT_EQ(a->currentStateName(), "run");
}

TEST(AnimatorStatesTest, UnknownStatesAreRefusedWithALogLine) {
    Harness h;
    Animator* a = makeRunnerAnimator();
    a->play("fly");
    EXPECT_EQ(a->currentStateName(), "idle1");
    // The line names the object and the component, so the animator with the missing state can be
    // found.
    EXPECT_TRUE(h.logged("Animator : no state fly on Model (Animator)"));
    a->addEvent("fly", 0.1f, "x");
    EXPECT_TRUE(h.logged("Animator : event x on unknown state fly"));
    a->mapInteger("animation", 1, "fly");
    // The value is set, but its target was never added, so the entry state stays.
    a->setInteger("animation", 1);
    h.frame();
    EXPECT_EQ(a->currentStateName(), "idle1");
    // No states at all: a plain parameter store.
    auto* bare = SceneObject::create("Bare")->addComponent<Animator>();
    h.frame();
    // With no current state the name is empty and the normalised time is 0, without dividing by a
    // length.
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_FLOAT_EQ(bare->normalizedTime(), 0.0f);
}

TEST(AnimatorStatesTest, BadNumbersAreRefusedOrMadeHarmless) {
    Harness h;
    auto* a = SceneObject::create("Model")->addComponent<Animator>();
    a->addState("broken", std::nanf(""), true);
    EXPECT_TRUE(h.logged("Animator : state broken has a bad length nan; using 0"));
    // An endless length next to the broken one; it is not the current state, so the checks below
    // concern "broken".
    a->addState("endless", std::numeric_limits<float>::infinity(), true);
    // The event is dropped with a log line. It would otherwise add to the count at the end.
    a->addEvent("broken", std::numeric_limits<float>::quiet_NaN(), "never");
    EXPECT_TRUE(h.logged("Animator : event never has a bad time"));
    int fired = 0;
    a->onEvent = [&](const std::string&) { ++fired; };
    // Neither step may reach the state time: once it was infinite or not a number, no later step
    // could bring it back.
    a->step(std::numeric_limits<float>::infinity());
    a->step(std::nanf(""));
    EXPECT_FLOAT_EQ(a->stateTime(), 0.0f);
    // Zero time over zero length would not be a number, so 1 is reported instead.
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);  // a clip without length is over at once
    a->addEvent("broken", 0.0f, "once");
    a->step(0.5f);
    a->step(0.5f);
    // The state loops, but with no length each step would cross its start without end. The event
    // fires on the first step and not again on the second.
    EXPECT_EQ(fired, 1);
}
