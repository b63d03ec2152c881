// The named-state machine and the generic single-instance component.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "framework/core/MonoSingleton.h"
#include "framework/statemachine/FiniteStateMachine.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

std::vector<std::string> journal;

class Recorder : public FSMState {
public:
    bool initOk = true;
    bool Init() override { return initOk; }
    void Enter() override { journal.push_back("enter " + Name); }
    engine::Task Do() override {
        for (;;) {
            journal.push_back("do " + Name);
            co_await engine::nextFrame();
        }
    }
    void Leave() override { journal.push_back("leave " + Name); }
};

struct MachineTest : ::testing::Test {
    Harness h;
    FiniteStateMachine fsm;
    Recorder* a = SceneObject::create("a")->addComponent<Recorder>();
    Recorder* b = SceneObject::create("b")->addComponent<Recorder>();
    void SetUp() override {
        journal.clear();
        ASSERT_TRUE(fsm.Configure("A", a));
        ASSERT_TRUE(fsm.Configure("B", b));
    }
};

}  // namespace

TEST_F(MachineTest, QueuedChangesApplyOnePerUpdateInOrder) {
    fsm.ChangeState("A");
    fsm.ChangeState("B");
    EXPECT_TRUE(h.logged("Try ChangeState : A"));
    EXPECT_EQ(fsm.CurrentStateName(), std::nullopt);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentStateName(), "A");
    EXPECT_EQ(a->status, FSMState::STATE_STATUS::DO);
    fsm.Update();
    EXPECT_EQ(fsm.CurrentStateName(), "B");
    EXPECT_EQ(fsm.PreviousStateName(), "A");
    EXPECT_EQ(a->status, FSMState::STATE_STATUS::LEAVE);
    fsm.Update();  // nothing queued
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "do A", "leave A", "enter B", "do B"}));

    // The left state's task no longer runs; the current one's does, once a frame.
    journal.clear();
    h.frame(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"do B", "do B"}));
}

TEST_F(MachineTest, EdgeCasesOfChangesRevertsAndFlushes) {
    // An empty name is consumed without a change.
    fsm.ChangeState("A");
    fsm.Update();
    fsm.ChangeState("");
    fsm.Update();
    EXPECT_EQ(fsm.CurrentStateName(), "A");
    EXPECT_TRUE(fsm.Reserved.empty());

    // A revert goes back at once, and the state just left becomes the previous one.
    fsm.ChangeState("B");
    fsm.Update();
    fsm.RevertToPreviousState();
    EXPECT_EQ(fsm.CurrentStateName(), "A");
    EXPECT_EQ(fsm.PreviousStateName(), "B");

    // Flushing the current state leaves none current; the previous one stays.
    fsm.Flush(a);
    EXPECT_EQ(fsm.CurrentStateName(), std::nullopt);
    EXPECT_EQ(fsm.PreviousStateName(), "B");
    EXPECT_EQ(a->status, FSMState::STATE_STATUS::LEAVE);

    // An unknown name is logged and leads to no state.
    fsm.ChangeState("B");
    fsm.Update();
    fsm.ChangeState("C");
    fsm.Update();
    EXPECT_TRUE(h.logged("state not found. [name:C]"));
    EXPECT_EQ(fsm.CurrentStateName(), std::nullopt);
    EXPECT_EQ(b->status, FSMState::STATE_STATUS::LEAVE);
    EXPECT_EQ(fsm.GetState("C"), nullptr);

    // A state whose Init fails is not configured; a destroyed state reads as none.
    auto* failing = SceneObject::create("f")->addComponent<Recorder>();
    failing->initOk = false;
    EXPECT_FALSE(fsm.Configure("F", failing));
    EXPECT_EQ(fsm.GetState("F"), nullptr);
    b->sceneObject()->destroyImmediate();
    EXPECT_EQ(fsm.GetState("B"), nullptr);
}

namespace {

class Solo : public Tenvara::MonoSingleton<Solo> {
public:
    void Init() override { ++inits; }
    static inline int inits = 0;
};

}  // namespace

TEST(MonoSingleton, FoundMadeOnRequestAndCopiesRemoved) {
    Harness h;
    Solo::inits = 0;
    EXPECT_FALSE(Solo::IsALive());
    Solo* made = Solo::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Solo::IsALive());
    EXPECT_TRUE(Solo::InPlaying());
    EXPECT_EQ(made->sceneObject()->name(), "Temp Instance of Solo");
    EXPECT_EQ(made->cachedObject(), made->sceneObject());
    EXPECT_EQ(Solo::inits, 1);
    EXPECT_TRUE(h.logged("Tenvara.MonoSingleton of Solo, a temporary one is created."));

    auto* copyObject = SceneObject::create("copy");
    copyObject->addComponent<Solo>();
    EXPECT_FALSE(copyObject->activeSelf());
    h.frame();
    EXPECT_EQ(Solo::Instance(), made);
    EXPECT_EQ(Solo::inits, 1);

    // The quit hook forgets the instance; the next request finds the live one again.
    made->onApplicationQuit();
    EXPECT_FALSE(Solo::IsALive());
    EXPECT_EQ(Solo::Instance(), made);

    made->Dispose();
    EXPECT_FALSE(Solo::IsALive());
    h.frame();
    EXPECT_EQ(h.countLogged("Tenvara.MonoSingleton of Solo, a temporary one is created."), 1u);
    ASSERT_NE(Solo::Instance(), nullptr);
    EXPECT_EQ(h.countLogged("Tenvara.MonoSingleton of Solo, a temporary one is created."), 2u);
}
