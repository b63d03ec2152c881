// Deferred actions of the framework's components, and the single-instance rules.

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "framework/app/SceneControlManager.h"
#include "framework/core/CommonUtility.h"
#include "framework/core/ComponentBase.h"
#include "framework/core/UniqueComponent.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Starts deferred actions and single-instance components inside a Harness, then steps frames or
// game time by hand and counts what happened. The fixture supplies one actor and an action that
// counts its runs, so a test reads an action's whole fate from runs. The tests after it build
// their own Harness, because they look at what a fresh run, a scene load or a second copy does to
// an instance. Widget's counter is static and outlives a Harness, so the tests that read it first
// set it to 0.
class Actor : public ComponentBase {};

struct DeferredActionTest : ::testing::Test {
    // Members are built in declaration order, so the runtime exists before the next initialiser
    // creates an object in it, and it is torn down after the other members.
    Harness h;
    Actor* actor = SceneObject::create("actor")->addComponent<Actor>();
    int runs = 0;
    // The action adds to runs instead of setting a flag, so an action that runs twice shows up as
    // 2. It captures the fixture, not the actor, and so can still run once the actor is gone.
    ComponentBase::Action count() {
        return [this] { ++runs; };
    }
};

}  // namespace

TEST_F(DeferredActionTest, ConditionTaskAtStart) {
    struct Case {
        const char* name;
        bool execute;
        bool brk;
        int runsInStartCall;
        int runsLater;
    };
    // In the start call break wins over execute: "both hold" gives 0 runs. "execute holds" runs
    // inside the call itself and stays at 1 after three more frames, so the action is not
    // repeated. "neither" comes last because its action is still waiting when its case ends.
    for (Case c : {Case{"break holds", false, true, 0, 0}, Case{"execute holds", true, false, 1, 1},
                   Case{"both hold", true, true, 0, 0}, Case{"neither", false, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        runs = 0;
        // The conditions copy their flags, since a waiting one may be asked again after c has gone
        // out of scope.
        actor->StartCoroutineCondition([e = c.execute] { return e; }, [b = c.brk] { return b; }, count());
        EXPECT_EQ(runs, c.runsInStartCall);
        h.frame(3);
        EXPECT_EQ(runs, c.runsLater);
    }
}

TEST_F(DeferredActionTest, ConditionTaskWhenBothHoldInOneLaterFrameRuns) {
    bool execute = false, brk = false;
    actor->StartCoroutineCondition([&] { return execute; }, [&] { return brk; }, count());
    h.frame(2);
    EXPECT_EQ(runs, 0);
    // Both flags turn true between two frames, so one check sees them together. Here execute wins
    // and the action runs once, the opposite of the "both hold" case in the start call.
    execute = brk = true;
    h.frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DeferredActionTest, ZeroSecondTimerRunsNextFrameNotInTheStartCall) {
    actor->StartCoroutineTimer(0.0f, count());
    EXPECT_EQ(runs, 0);
    h.frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DeferredActionTest, TimerConditionFollowsGameTime) {
    // 1/64 s a frame: 2.0 s of game time is frame 128 at scale 1 and frame 256 at scale 0.5.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        h.runtime().setTimeScale(scale);
        runs = 0;
        // Starting at -1 keeps an action that never ran apart from one that ran in the start
        // frame.
        int ranAt = -1;
        std::uint64_t start = h.runtime().frameCount();
        actor->StartCoroutineTimerCondition(2.0f, [] { return false; }, [&] {
            ++runs;
            ranAt = static_cast<int>(engine::Time::frameCount() - start);
        });
        // 300 frames cover the slower case, which is due at frame 256, and leave 44 more in which
        // a second run would show.
        h.frame(300);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranAt, static_cast<int>(128 / scale));
    }
}

TEST_F(DeferredActionTest, TimerConditionDroppedByAnEarlierBreak) {
    bool brk = false;
    actor->StartCoroutineTimerCondition(2.0f, [&] { return brk; }, count());
    h.advance(1.0);
    brk = true;
    h.frame();
    // The break holds for one frame only, about 1 s in, and is false again when the 2 s are up.
    // Zero runs therefore mean that the action was dropped when the break was seen, not that the
    // break was looked at only at the due time.
    brk = false;
    h.advance(2.0);
    EXPECT_EQ(runs, 0);
}

TEST_F(DeferredActionTest, EndOfFrameAfterDrawingNextFrameInTheNextUpdate) {
    std::vector<std::string> order;
    class Drawn : public engine::Component {
    public:
        void onGUI() override { order->push_back("drawn " + std::to_string(engine::Time::frameCount())); }
        std::vector<std::string>* order = nullptr;
    };
    SceneObject::create("d")->addComponent<Drawn>()->order = &order;
    h.frame();
    // The first frame's drawing is cleared away, so the list begins with the frame in which
    // Starter first updates.
    order.clear();
    // With a frame count of 5 here, the expected list is drawn 6, end 6, next 7, drawn 7.
    auto frame = std::to_string(h.runtime().frameCount() + 1);
    auto next = std::to_string(h.runtime().frameCount() + 2);
    class Starter : public ComponentBase {
    public:
        void update() override {
            // exchange returns the old value, so the first update goes on and later ones leave
            // before starting the actions again.
            if (std::exchange(done, true)) return;
            StartCoroutineEndOfFrame([this] { order->push_back("end " + std::to_string(engine::Time::frameCount())); });
            StartCoroutineNextFrame([this] { order->push_back("next " + std::to_string(engine::Time::frameCount())); });
        }
        std::vector<std::string>* order = nullptr;
        bool done = false;
    };
    SceneObject::create("s")->addComponent<Starter>()->order = &order;
    h.frame(2);
    EXPECT_EQ(order, (std::vector<std::string>{"drawn " + frame, "end " + frame, "next " + next, "drawn " + next}));
}

TEST_F(DeferredActionTest, OwnerDestroyedBeforeItsActionRunsNothing) {
    actor->StartCoroutineTimer(0.5f, count());
    actor->StartCoroutineCondition([] { return false; }, count());
    actor->sceneObject()->destroy();
    // One second goes well past the 0.5 s timer, so a count of 0 can't come from a timer that is
    // still waiting.
    h.advance(1.0);
    EXPECT_EQ(runs, 0);
}

TEST_F(DeferredActionTest, ActionHostedOnCommonUtilitySurvivesItsCallerAndASceneLoad) {
    h.runtime().scenes().registerScene("Next", 1, [](engine::Scene&) {});
    bool go = false;
    // No actor is involved in this call, so the action doesn't hang on the caller's object. go
    // stays false through the destruction and the load, which means the action must outlive both
    // while still waiting.
    CommonUtility::executeCoroutineConditionDelay([&] { return go; }, [] { return false; }, count());
    actor->sceneObject()->destroyImmediate();
    h.runtime().scenes().loadScene("Next");
    h.frame(2);
    go = true;
    h.frame();
    EXPECT_EQ(runs, 1);
}

// ---- single instances -----------------------------------------------------------------------

namespace {

// Counts accepted instances only: a refused copy leaves onCreate before the counter, which is how
// the duplicate test can expect loads to stay at 1.
class Widget : public UniqueComponent<Widget> {
public:
    void onCreate() override {
        if (!setInstance()) return;
        ++loads;
    }
    static inline int loads = 0;
};

}  // namespace

TEST(UniqueComponent, FirstRequestMakesOneNamedKeptObject) {
    Harness h;
    Widget::loads = 0;
    Widget* first = Widget::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject()->name(), "[New Widget Instance]");
    EXPECT_TRUE(first->sceneObject()->keptAcrossLoads());
    // A second request must return the same object and not run onCreate again, so loads is still 1
    // below.
    EXPECT_EQ(Widget::Instance(), first);
    EXPECT_EQ(Widget::loads, 1);
}

TEST(UniqueComponent, DuplicateLogsAndLosesItsComponentButKeepsItsObject) {
    Harness h;
    Widget::loads = 0;
    Widget* first = Widget::Instance();
    auto* carrier = SceneObject::create("Carrier");
    // addComponent returns null for the refused copy, so its result must be checked before use.
    // The object that carried it lives on without the component.
    EXPECT_EQ(carrier->addComponent<Widget>(), nullptr);
    EXPECT_TRUE(h.logged("Duplicated UniqueComponent <Carrier (Widget)>."));
    EXPECT_TRUE(carrier->isAlive());
    EXPECT_EQ(carrier->getComponent<Widget>(), nullptr);
    EXPECT_EQ(Widget::Instance(), first);
    EXPECT_EQ(Widget::loads, 1);
}

TEST(UniqueComponent, DestroyedInstanceCountsAsEmpty) {
    Harness h;
    Widget* first = Widget::Instance();
    // Destroying at once leaves no frame between the death and the next request, so Instance()
    // itself has to notice that its stored instance is dead.
    first->sceneObject()->destroyImmediate();
    Widget* second = Widget::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isAlive());
}

TEST(UniqueComponent, ANewRunStartsWithoutAnInstance) {
    // Declared outside the block so that the handle outlives the first Harness and can show that
    // its target is gone.
    engine::Handle<Widget> old;
    {
        Harness h;
        old = Widget::Instance();
    }
    Harness h;
    EXPECT_EQ(old.get(), nullptr);
    // existing() has to be asked before Instance(), which would create a widget and hide one left
    // from the earlier run.
    EXPECT_EQ(Widget::existing(), nullptr);
    EXPECT_NE(Widget::Instance(), nullptr);
}

TEST(StaticInstanceRule, SecondCopyNeitherRegistersNorLogs) {
    Harness h;
    // The builder runs at each load of the scene, so loading it twice produces a second manager
    // beside the kept one.
    h.runtime().scenes().registerScene("Loading", 0, [](engine::Scene&) {
        SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
    });
    h.runtime().scenes().loadScene("Loading");
    h.frame();
    SceneControlManager* first = SceneControlManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sceneObject()->keptAcrossLoads());
    EXPECT_EQ(h.countLogged("SceneControlManager is Awake"), 1u);
    EXPECT_EQ(h.countLogged("m_instatnce == null"), 1u);

    h.runtime().scenes().loadScene("Loading");
    h.frame();
    EXPECT_EQ(SceneControlManager::Instance(), first);
    EXPECT_EQ(h.countLogged("SceneControlManager is Awake"), 1u);
    auto* copy = h.runtime().findObject("SceneControlManager");
    ASSERT_NE(copy, nullptr);  // the kept first one or the inert copy: both are named so
    int copies = 0;
    // Only roots of the active scene are counted. The first manager is kept across loads and
    // doesn't appear among them, so the 1 is the copy.
    auto* scene = h.runtime().scenes().activeScene();
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
        if (scene->root(i)->getComponent<SceneControlManager>()) ++copies;
    EXPECT_EQ(copies, 1);  // the inert copy stays in its scene
}
