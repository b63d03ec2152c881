// The named-state machine and the generic single-instance component.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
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

// The request is logged through the call-site logger kxDebug (category TEST), which
// writes to the engine log directly, not through the facade. The sink looks at the stack that
// wrote the line: the request is on it, the facade's own writer is not. (kxDebug's writer may
// leave no frame of its own: it ends in a tail call to the engine log.)
TEST_F(MachineTest, TheRequestIsLoggedThroughKxDebugNotTheFacade) {
    std::mutex mutex;
    std::string stack;
    const int sink = engine::Log::addSink([&](engine::LogLevel, std::string_view text) {
        if (text != "Try ChangeState : A") return;
        std::lock_guard lock(mutex);
        stack = engine::stackTrace();
    });
    fsm.ChangeState("A");
    engine::Log::removeSink(sink);
    EXPECT_TRUE(h.logged("Try ChangeState : A"));
    std::lock_guard lock(mutex);
    ASSERT_NE(stack.find("FiniteStateMachine::ChangeState"), std::string::npos) << stack;
    // No frame of the facade itself ("Debug::" not preceded by "kx").
    for (std::size_t at = stack.find("Debug::"); at != std::string::npos; at = stack.find("Debug::", at + 1))
        EXPECT_TRUE(at >= 2 && stack.compare(at - 2, 2, "kx") == 0) << stack;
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
    engine::Handle<SceneObject> copyHandle(copyObject);
    engine::Handle<Solo> copyComponent(copyObject->addComponent<Solo>());
    EXPECT_FALSE(copyObject->activeSelf());
    h.frame();
    // The copy's object is destroyed, not only switched off; the registered one stays.
    EXPECT_EQ(copyHandle.get(), nullptr);
    EXPECT_EQ(copyComponent.get(), nullptr);
    EXPECT_NE(made->sceneObject(), nullptr);
    EXPECT_TRUE(made->sceneObject()->activeSelf());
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
