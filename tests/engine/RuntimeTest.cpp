// The frame loop: notice order, creation and destruction, handles, scenes and tasks.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "StorageTestSupport.h"

using engine::Handle;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Shared by all recorders across objects and scenes, so the order of its entries is the order in
// which the notices arrived. Tests drain it with takeNotices between steps, which makes a
// comparison cover just what happened since the last drain.
std::vector<std::string> g_notices;

// Appends every notice it receives, tagged with its name.
class Recorder : public engine::Component {
public:
    // The tag tells several recorders apart in the shared list: with tag "c", the creation notice
    // is stored as "c:create".
    explicit Recorder(std::string tag = "r") : m_tag(std::move(tag)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationQuit() override { note("quit"); }
    // The index follows without a separator, so loading the scene with build index 1 is stored as
    // "loaded1".
    void onSceneLoaded(int index) override { note("loaded" + std::to_string(index)); }

private:
    void note(const std::string& what) { g_notices.push_back(m_tag + ":" + what); }
    std::string m_tag;
};

// Whether the object's child "Inner" already exists at the creation notice.
class FindsChild : public engine::Component {
public:
    // The lookup has to run inside the notice. Asked after construction, the child would be found
    // whether or not it had been there in time.
    void onCreate() override { found = sceneObject()->find("Inner") != nullptr; }
    bool found = false;
};

// Overrides start alone, which is not a per-frame hook, so componentHooks gives 0 for this class.
class OnlyStart : public engine::Component {
public:
    void start() override { g_notices.push_back("start"); }
};

// std::exchange hands out the collected notices and leaves an empty list behind, so a second call
// returns only what arrived in between.
std::vector<std::string> takeNotices() { return std::exchange(g_notices, {}); }

struct RuntimeTest : ::testing::Test {
    // The list is a global that outlives a test; entries left over from the previous one would
    // otherwise show up in the first comparison.
    void SetUp() override { g_notices.clear(); }
};

}  // namespace

TEST_F(RuntimeTest, NoticesOfOneComponentArriveInLifecycleOrder) {
    Harness h;
    auto* object = SceneObject::create("A");
    object->addComponent<Recorder>();
    EXPECT_EQ(takeNotices(), (std::vector<std::string>{"r:create", "r:enable"}));  // inside addComponent

    h.frame();
    auto first = takeNotices();
    // Guards the indexing below: size() is unsigned, so size() - 2 on a list of one would wrap to
    // a huge index. Only the ends of the list are compared, because fixed-step notices may stand
    // between start and update.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first.front(), "r:start");
    EXPECT_EQ(first[first.size() - 2], "r:update");
    EXPECT_EQ(first.back(), "r:late");

    object->destroy();
    EXPECT_TRUE(takeNotices().empty());  // deferred
    // destroy() only requests the removal and the frame carries it out. Other notices of that
    // frame may come first, so just the last two entries are checked.
    h.frame();
    auto last = takeNotices();
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[last.size() - 2], "r:disable");
    EXPECT_EQ(last.back(), "r:destroy");
}

TEST_F(RuntimeTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    Harness h;
    class Spawner : public engine::Component {
    public:
        void update() override {
            // Creation and enabling happen inside addComponent even in the middle of an update
            // pass, while start waits. The first frame therefore yields exactly two notices, with
            // no start, update or late notice.
            if (!spawned) SceneObject::create("child")->addComponent<Recorder>("c");
            // Without the flag the second frame would spawn another child and mix its creation
            // notices with the start notice being looked for.
            spawned = true;
        }
        bool spawned = false;
    };
    SceneObject::create("A")->addComponent<Spawner>();
    h.frame();
    EXPECT_EQ(takeNotices(), (std::vector<std::string>{"c:create", "c:enable"}));
    h.frame();
    auto next = takeNotices();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next.front(), "c:start");
}

TEST_F(RuntimeTest, PerFrameHooksRunOnlyForClassesThatOverrideThem) {
    EXPECT_EQ(engine::componentHooks<OnlyStart>(), 0u);
    // Recorder also overrides start, the creation and destruction notices and others, yet exactly
    // three bits are expected: those others have no share in the mask.
    EXPECT_EQ(engine::componentHooks<Recorder>(),
              engine::HookUpdate | engine::HookLateUpdate | engine::HookFixedUpdate);
}

TEST_F(RuntimeTest, DestroyedObjectReadsAsNoneThroughEveryHandle) {
    Harness h;
    auto* object = SceneObject::create("A");
    auto* component = object->addComponent<Recorder>();
    Handle<SceneObject> objectHandle(object);
    // A handle to the base class made from a Recorder pointer; it must go empty together with the
    // object that owns the component.
    Handle<engine::Component> componentHandle(component);
    // Takes effect before it returns, unlike destroy(), so the handles can be checked without
    // running a frame.
    object->destroyImmediate();
    EXPECT_EQ(objectHandle.get(), nullptr);
    EXPECT_EQ(componentHandle.get(), nullptr);
    // A new object in the reused slot is not reached by the old handle.
    auto* other = SceneObject::create("B");
    EXPECT_EQ(objectHandle.get(), nullptr);
    EXPECT_EQ(Handle<SceneObject>(other).get(), other);
}

TEST_F(RuntimeTest, DeactivatingAnObjectDisablesItsComponentsAndEndsTheirTasks) {
    Harness h;
    auto* object = SceneObject::create("A");
    auto* child = SceneObject::create("B", object);
    auto* recorder = child->addComponent<Recorder>();
    int resumed = 0;
    // The counter comes in as a parameter and not as a capture: parameters are copied into the
    // coroutine's own frame, whereas captures stay in the lambda object and are lost with it.
    auto ticker = [](int* count) -> engine::Task {
        // The loop has no exit of its own, so if the count stops, the task was ended from outside.
        for (;;) {
            co_await engine::nextFrame();
            ++*count;
        }
    };
    recorder->startTask(ticker(&resumed));
    // startTask already ran the body up to the first co_await, without counting. Two frames then
    // resume it twice, giving 2.
    h.frame(2);
    EXPECT_EQ(resumed, 2);
    takeNotices();
    // The parent is switched off, not the child that carries the component. The disable notice
    // must reach the child's component inside this call, before any frame runs.
    object->setActive(false);
    EXPECT_EQ(takeNotices(), (std::vector<std::string>{"r:disable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Neither the task nor update may run any more: the count stays at 2 and the list stays empty
    // over three frames.
    h.frame(3);
    EXPECT_EQ(resumed, 2);
    EXPECT_TRUE(takeNotices().empty());
}

TEST_F(RuntimeTest, SceneLoadDestroysTheOldSceneButKeepsKeptObjects) {
    Harness h;
    auto& scenes = h.runtime().scenes();
    // The builder creates its object without naming the scene; it still belongs to the scene being
    // loaded, as its destruction on the next load shows.
    scenes.registerScene("One", 0, [](engine::Scene&) { SceneObject::create("in-one")->addComponent<Recorder>("one"); });
    scenes.registerScene("Two", 1, [](engine::Scene&) { SceneObject::create("in-two")->addComponent<Recorder>("two"); });
    ASSERT_TRUE(scenes.loadScene("One"));
    h.frame();
    auto* kept = SceneObject::create("kept");
    kept->addComponent<Recorder>("kept");
    // The object was created while "One" was active and would be destroyed with it but for this
    // call.
    kept->dontDestroyOnLoad();
    h.frame();
    takeNotices();

    // Loads by build index, where the first load went by name; index 1 is the scene registered as
    // "Two".
    ASSERT_TRUE(scenes.loadScene(1));
    h.frame();
    auto notices = takeNotices();
    // Gives the position of a notice, or notices.size() if it never came.
    auto indexOf = [&](const std::string& n) {
        return std::find(notices.begin(), notices.end(), n) - notices.begin();
    };
    // Since a missing notice yields size(), this proves that the destroy notice arrived. Without
    // it, the ordering checks below could be comparing with an entry that is not there.
    ASSERT_LT(indexOf("one:destroy"), static_cast<long>(notices.size()));
    // The required order is: old scene destroyed, new scene built, kept objects told of the load,
    // and only then the new scene's components started.
    EXPECT_LT(indexOf("one:destroy"), indexOf("two:create"));
    EXPECT_LT(indexOf("two:create"), indexOf("kept:loaded1"));
    EXPECT_LT(indexOf("kept:loaded1"), indexOf("two:start"));
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "kept:destroy"), 0);
    EXPECT_NE(h.runtime().findObject("kept"), nullptr);
    EXPECT_EQ(h.runtime().findObject("in-one"), nullptr);
    EXPECT_EQ(scenes.activeScene()->name(), "Two");
    EXPECT_TRUE(h.logged("Scene loaded : Two (build index 1)"));
}

TEST_F(RuntimeTest, UnknownSceneIsRefusedAndLogged) {
    Harness h;
    EXPECT_FALSE(h.runtime().scenes().loadScene("Nowhere"));
    // The count is compared with 1, so a refusal that logged the same message twice would fail as
    // well.
    EXPECT_EQ(h.countLogged("Scene 'Nowhere' couldn't be loaded because it is not registered"), 1u);
}

TEST_F(RuntimeTest, TemplateCopyGetsCreationNoticesOnceFullyBuilt) {
    Harness h;
    h.runtime().templates().add("Prefabs/Thing", [](SceneObject& root) {
        // The component is added before the child exists. Sent from inside addComponent, as for a
        // plain object, the creation notice would come too early to find "Inner"; for a template
        // it has to wait until the builder returns.
        root.addComponent<FindsChild>();
        SceneObject::create("Inner", &root);
    });
    SceneObject* copy = h.runtime().templates().instantiate("Prefabs/Thing");
    ASSERT_NE(copy, nullptr);
    // The name is the last part of the template path, "Thing" from "Prefabs/Thing", with the
    // marker appended.
    EXPECT_EQ(copy->name(), "Thing(Clone)");
    EXPECT_TRUE(copy->getComponent<FindsChild>()->found);
    // An unregistered path yields null and creates no object to return.
    EXPECT_EQ(h.runtime().templates().instantiate("Prefabs/Missing"), nullptr);
    // The marker follows the name the builder gives.
    h.runtime().templates().add("Prefabs/Renamed", [](SceneObject& root) { root.setName("Board"); });
    EXPECT_EQ(h.runtime().templates().instantiate("Prefabs/Renamed")->name(), "Board(Clone)");
}

TEST_F(RuntimeTest, CloneCopiesTheTreeAndTurnsReferencesIntoItIntoReferencesIntoTheCopy) {
    Harness h;
    struct Counter : engine::Component {
        int presses = 0;
    };
    // Holds the kinds of reference a clone must deal with: handles into the copied tree, to an
    // object and to a component, one leading out of it, some inside a vector, and one hidden in
    // the closure of a std::function.
    struct Panel : engine::Component {
        Handle<SceneObject> label;
        Handle<Counter> counter;
        Handle<SceneObject> outside;
        std::vector<Handle<SceneObject>> rows;
        std::function<void()> press;
        int value = 0;
    };
    struct Unique : engine::Component {
        // A unique_ptr member takes away the copy constructor, which makes this the component that
        // cloning has to leave out.
        std::unique_ptr<int> owned;
    };
    // Stands outside the tree under "Panel", so a handle to it must still lead to this same object
    // after cloning.
    SceneObject* elsewhere = SceneObject::create("Elsewhere");
    SceneObject* original = SceneObject::create("Panel");
    original->setLayer(5);
    original->setTag("Popup");
    original->transform().localPosition = {1, 2, 3};
    SceneObject* label = SceneObject::create("Label", original);
    SceneObject* hidden = SceneObject::create("Hidden", label);
    // Switched off below an active parent, to show that the copy takes over an object's own flag
    // without touching its parent's.
    hidden->setActive(false);
    auto* counter = label->addComponent<Counter>();
    auto* panel = original->addComponent<Panel>();
    original->addComponent<Unique>();
    panel->label = label;
    panel->counter = counter;
    panel->outside = elsewhere;
    panel->rows = {label, hidden};
    panel->value = 7;
    // Captured by value below, so the handle is copied along whenever the std::function is copied.
    // That copy is where cloning can redirect it.
    Handle<Counter> pressed(counter);
    panel->press = [pressed] {
        if (auto* c = pressed.get()) ++c->presses;
    };

    SceneObject* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->tag(), "Popup");
    EXPECT_EQ(copy->transform().localPosition, glm::vec3(1, 2, 3));
    SceneObject* copiedLabel = copy->find("Label");
    // The path lookup goes through children and reaches the inactive object too.
    SceneObject* copiedHidden = copy->find("Label/Hidden");
    ASSERT_NE(copiedLabel, nullptr);
    ASSERT_NE(copiedHidden, nullptr);
    EXPECT_NE(copiedLabel, label);
    EXPECT_FALSE(copiedHidden->activeSelf());
    EXPECT_TRUE(copiedLabel->activeInHierarchy());

    auto* copiedPanel = copy->getComponent<Panel>();
    auto* copiedCounter = copiedLabel->getComponent<Counter>();
    ASSERT_NE(copiedPanel, nullptr);
    ASSERT_NE(copiedCounter, nullptr);
    EXPECT_EQ(copiedPanel->value, 7);
    // Both handles pointed into the original tree and must now point to the counterparts in the
    // copy, while "outside" keeps its target.
    EXPECT_EQ(copiedPanel->label.get(), copiedLabel);
    EXPECT_EQ(copiedPanel->counter.get(), copiedCounter);
    EXPECT_EQ(copiedPanel->outside.get(), elsewhere);
    // Handles inside a container are redirected one by one, with their order kept: {label, hidden}
    // becomes {copiedLabel, copiedHidden}.
    EXPECT_EQ(copiedPanel->rows, (std::vector<Handle<SceneObject>>{copiedLabel, copiedHidden}));
    // Calls the copied closure. One press counted on the copy and none on the original shows that
    // the handle captured inside the function was redirected as well.
    copiedPanel->press();
    EXPECT_EQ(copiedCounter->presses, 1);
    EXPECT_EQ(counter->presses, 0);
    // The original is left as it was.
    EXPECT_EQ(panel->label.get(), label);

    // A component that cannot be copied is left out, and said so.
    EXPECT_EQ(copy->getComponent<Unique>(), nullptr);
    EXPECT_TRUE(h.loggedContaining("has no copy; the copy of Panel is made without it"));

    // Handles copied after the clone are plain copies again.
    Handle<SceneObject> later = panel->label;
    EXPECT_EQ(later.get(), label);

    // With the original tree gone, a reference still leading into it would read as null; the
    // copy's label has to stay reachable.
    original->destroyImmediate();
    EXPECT_EQ(copiedPanel->label.get(), copiedLabel);
}

TEST_F(RuntimeTest, ACloneGetsItsNoticesOnceWholeAndADestroyedObjectHasNone) {
    Harness h;
    SceneObject* original = SceneObject::create("Thing");
    original->addComponent<Recorder>("c");
    original->addComponent<FindsChild>();
    SceneObject::create("Inner", original);
    // Drops the original's own creation notices, which carry the same tag as those of the copy.
    takeNotices();
    SceneObject* copy = original->clone();
    // The tag is copied with the component, hence "c:". Both notices arrive within clone(), with
    // no frame needed.
    EXPECT_EQ(takeNotices(), (std::vector<std::string>{"c:create", "c:enable"}));
    EXPECT_TRUE(copy->getComponent<FindsChild>()->found);
    original->destroyImmediate();
    EXPECT_EQ(original->clone(), nullptr);
}

TEST_F(RuntimeTest, ExceptionInANoticeIsLoggedAndTheFrameGoesOn) {
    Harness h;
    class Thrower : public engine::Component {
    public:
        void update() override { throw std::runtime_error("boom"); }
    };
    // The throwing object is created ahead of the recorder, so the recorder's update shows that
    // the pass went on to other components after the exception.
    SceneObject::create("T")->addComponent<Thrower>();
    SceneObject::create("R")->addComponent<Recorder>();
    h.frame();
    auto notices = takeNotices();
    EXPECT_NE(std::find(notices.begin(), notices.end(), "r:update"), notices.end());
    // The log line names the object, then the component's class, then the text of the exception.
    EXPECT_TRUE(h.logged("Exception in T (Thrower) (pass 0): boom"));
}

TEST_F(RuntimeTest, QuitSendsQuitNoticesOnceAndCanBeCancelled) {
    Harness h;
    class Refuser : public engine::Component {
    public:
        void onApplicationQuit() override {
            // Refuses exactly once: the first notice sees 1 and cancels, the second sees 0 and
            // lets the quit pass. The counter then stays below zero.
            if (refuse-- > 0) engine::Runtime::current().cancelQuit();
        }
        int refuse = 1;
    };
    SceneObject::create("A")->addComponent<Recorder>();
    SceneObject::create("B")->addComponent<Refuser>();
    h.runtime().requestQuit();
    // requestQuit only asks. The notices go out during the frame, which is where the cancellation
    // takes effect.
    h.frame();
    EXPECT_FALSE(h.runtime().hasQuit());
    // The cancelled round may have recorded a quit notice too; dropping it makes the count of 1
    // below refer to the second request alone.
    takeNotices();
    h.runtime().requestQuit();
    // Called on the runtime directly for its return value, which is false once the quit has gone
    // through.
    EXPECT_FALSE(h.runtime().frame());
    auto notices = takeNotices();
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "r:quit"), 1);
    EXPECT_TRUE(h.runtime().hasQuit());
}

TEST_F(RuntimeTest, PausedRuntimeRunsNoPerFrameWork) {
    Harness h;
    SceneObject::create("A")->addComponent<Recorder>();
    // Uses up the start notice, so anything recorded while paused could only be per-frame work.
    h.frame();
    takeNotices();
    h.runtime().setPaused(true);
    double before = h.runtime().time();
    h.frame(5);
    EXPECT_TRUE(takeNotices().empty());
    // Exact comparison of doubles is right here: paused time must not move at all, so no rounding
    // can come in.
    EXPECT_EQ(h.runtime().time(), before);
    h.runtime().setPaused(false);
    h.frame();
    EXPECT_FALSE(takeNotices().empty());
}

TEST_F(RuntimeTest, FrameTimeFollowsTimeScaleAndIsCappedAtAThirdOfASecond) {
    Harness h({.step = 1.0});
    h.frame();
    // The frame advances the clock by 1.0 s, but game time gets at most a third of a second of it.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
    h.runtime().setTimeScale(0.5f);
    h.frame();
    // The cap comes before the scale: 1.0 is cut to 1/3 and then halved to 1/6. Scaling first
    // would give 0.5, cut to 1/3.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f);
    // Real time is neither capped nor scaled, so two frames of 1.0 s add up to 2.0.
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 2.0);
}

TEST_F(RuntimeTest, FixedStepsFollowGameTime) {
    Harness h({.step = 0.05});
    class Counter : public engine::Component {
    public:
        void fixedUpdate() override { ++steps; }
        int steps = 0;
    };
    auto* c = SceneObject::create("A")->addComponent<Counter>();
    h.frame(20);  // 1.0 s of game time, starts in the first frame
    // 20 frames of 0.05 s make 1.0 s, and 50 steps in it mean one step per 0.02 s. A frame thus
    // runs two or three steps, 2.5 on average.
    EXPECT_EQ(c->steps, 50);
}

namespace {
// Has no behaviour; its class name is what appears in brackets in the shutdown report.
class Straggler : public engine::Component {};

// Kept across loads, so it is destroyed after the active scene, where its destroy notice makes
// objects that nothing destroys any more.
class MakesStragglers : public engine::Component {
public:
    explicit MakesStragglers(int count) : m_count(count) {}
    void onDestroy() override {
        // Numbered from 0, so the report can be compared name by name and in order of creation.
        for (int i = 0; i < m_count; ++i) SceneObject::create("Straggler" + std::to_string(i))->addComponent<Straggler>();
    }

private:
    int m_count;
};
}  // namespace

TEST_F(RuntimeTest, DebugBuildsNameWhatOutlivesTheLastSceneAtShutdown) {
    struct Case {
        int left;
        std::size_t namesListed;
        const char* rest;  // the last line, when more are left than listed
    };
    // Covers both sides of the listing limit: 20 objects are all named with no closing line, while
    // 25 give 20 names and "and 5 more". With none left there is no report at all.
    for (const Case& c : {Case{0, 0, nullptr}, Case{1, 1, nullptr}, Case{20, 20, nullptr}, Case{25, 20, "and 5 more"}}) {
        SCOPED_TRACE(c.left);
        // Declared outside the block so that it outlives the harness, whose destruction is what
        // produces the report.
        storage_test::LogCapture log;
        {
            Harness h;
            // An ordinary scene object despite its name: it goes with the scene and must not turn
            // up in the report.
            SceneObject::create("Kept")->addComponent<Recorder>();
            auto* maker = SceneObject::create("Maker");
            maker->addComponent<MakesStragglers>(c.left);
            maker->dontDestroyOnLoad();
            h.frame();
        }
        std::vector<std::string> report;
        // Picks out the report lines, so unrelated warnings logged during shutdown do not disturb
        // the comparison.
        for (const std::string& line : log.lines(engine::LogLevel::Warning))
            if (line.starts_with("Live ")) report.push_back(line);
#ifdef NDEBUG
        EXPECT_TRUE(report.empty());
#else
        std::vector<std::string> expected;
        // The heading gives the full number, 25 in the last case, even where fewer names are
        // listed.
        if (c.left > 0) expected.push_back("Live objects at shutdown: " + std::to_string(c.left));
        for (std::size_t i = 0; i < c.namesListed; ++i)
            expected.push_back("Live at shutdown: Straggler" + std::to_string(i) + " (Straggler)");
        if (c.rest) expected.push_back(std::string("Live at shutdown: ") + c.rest);
        EXPECT_EQ(report, expected);
#endif
    }
}

// ---- tasks ----------------------------------------------------------------------------------

namespace {
// Tasks and delayed calls belong to a component; this one adds nothing of its own to the trace.
struct Host : engine::Component {};

// Members are initialised in the order they are declared, so the harness has to stay first:
// creating the host object needs its runtime.
struct TaskTest : RuntimeTest {
    Harness h;
    Host* host = SceneObject::create("host")->addComponent<Host>();
    std::vector<std::string> trace;
};
}  // namespace

TEST_F(TaskTest, FirstStepRunsInsideStartAndWaitsResumeNextFrame) {
    auto task = [](std::vector<std::string>* t) -> engine::Task {
        t->push_back("step1");
        // A wait of zero seconds still suspends the task, so "step2" comes with the next frame and
        // not inside startTask.
        co_await engine::seconds(0.0);
        t->push_back("step2");
    };
    auto handle = host->startTask(task(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"step1"}));
    EXPECT_FALSE(handle.done());
    h.frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"step1", "step2"}));
    EXPECT_TRUE(handle.done());
}

TEST_F(TaskTest, TimedWaitsFollowScaledOrRealTime) {
    struct Case {
        float timeScale;
        bool real;
        // 1.0 s at 1/64 s a frame takes 64 frames. At scale 0.5 a scaled wait needs 128, while a
        // real-time wait stays at 64, even at scale 0 where game time stands still. As 1/64 is
        // exact in binary, the sums carry no rounding error.
        int expectedFrame;  // at 1/64 s a frame, 1.0 s wait
    };
    for (Case c : {Case{1.0f, false, 64}, Case{0.5f, false, 128}, Case{0.5f, true, 64}, Case{0.0f, true, 64}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << (c.real ? " real" : " scaled"));
        h.runtime().setTimeScale(c.timeScale);
        // Keeps this value if the task never resumes, which no expected frame number equals.
        int resumedAt = -1;
        std::uint64_t startFrame = h.runtime().frameCount();
        auto task = [](bool real, int* at, std::uint64_t start) -> engine::Task {
            if (real) co_await engine::realSeconds(1.0);
            else co_await engine::seconds(1.0);
            *at = static_cast<int>(engine::Time::frameCount() - start);
        };
        host->startTask(task(c.real, &resumedAt, startFrame));
        // Well past the longest wait of 128 frames, so the task ends within its own turn of the
        // loop, while resumedAt still exists.
        h.frame(200);
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

TEST_F(TaskTest, EndOfFrameRunsAfterDrawingAndNextFrameInTheNextUpdate) {
    class Marker : public engine::Component {
    public:
        void update() override { trace->push_back("update" + std::to_string(engine::Time::frameCount())); }
        void onGUI() override { trace->push_back("gui" + std::to_string(engine::Time::frameCount())); }
        std::vector<std::string>* trace = nullptr;
    };
    auto* marker = SceneObject::create("m")->addComponent<Marker>();
    marker->trace = &trace;
    // Gets the marker started; its entries from this frame are cleared so that the trace begins
    // with the starter's first frame.
    h.frame();
    trace.clear();
    class Starter : public engine::Component {
    public:
        void update() override {
            // Update runs again in the second frame, and without this check a second pair of tasks
            // would be started.
            if (done) return;
            done = true;
            auto eof = [](std::vector<std::string>* t) -> engine::Task {
                co_await engine::endOfFrame();
                t->push_back("eof" + std::to_string(engine::Time::frameCount()));
            };
            auto next = [](std::vector<std::string>* t) -> engine::Task {
                co_await engine::nextFrame();
                t->push_back("next" + std::to_string(engine::Time::frameCount()));
            };
            // Both tasks start in the update of the same frame and differ only in what they wait
            // for: one resumes after that frame's onGUI, the other after the components' updates
            // in the following frame but before its onGUI.
            startTask(eof(trace));
            startTask(next(trace));
        }
        std::vector<std::string>* trace = nullptr;
        bool done = false;
    };
    auto* starter = SceneObject::create("s")->addComponent<Starter>();
    starter->trace = &trace;
    h.frame(2);  // starter starts in the first, acts in it; tasks land in the first and second
    // After two frames the counter stands at the second of them, so f is the frame in which the
    // tasks were started and g the one after.
    auto f = std::to_string(h.runtime().frameCount() - 1);
    auto g = std::to_string(h.runtime().frameCount());
    EXPECT_EQ(trace, (std::vector<std::string>{"update" + f, "gui" + f, "eof" + f, "update" + g, "next" + g, "gui" + g}));
}

TEST_F(TaskTest, OwnerDestroyedBeforeTheWaitEndsDropsTheRestSilently) {
    bool ran = false;
    auto task = [](bool* r) -> engine::Task {
        co_await engine::seconds(0.5);
        *r = true;
    };
    host->startTask(task(&ran));
    // Comes before the wait is over: the next frame removes the owner, while the wait would need
    // 32 frames of 1/64 s.
    host->sceneObject()->destroy();
    h.frame(64);
    EXPECT_FALSE(ran);
    // Shows that the scheduler has let go of the task, and is not merely still holding it
    // suspended.
    EXPECT_EQ(h.runtime().tasks().count(), 0u);
}

TEST_F(TaskTest, AwaitingAChildResumesAfterItEnds) {
    auto child = [](std::vector<std::string>* t) -> engine::Task {
        t->push_back("child start");
        co_await engine::seconds(0.25);
        t->push_back("child end");
    };
    // The lambda object stays alive to the end of the test, which keeps its captured child valid
    // for as long as the coroutine may use it.
    auto parent = [child](std::vector<std::string>* t) -> engine::Task {
        co_await child(t);
        t->push_back("parent after");
    };
    host->startTask(parent(&trace));
    // Starting the parent runs straight on into the child, up to the child's first wait, all
    // inside startTask.
    EXPECT_EQ(trace, (std::vector<std::string>{"child start"}));
    h.advance(0.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"child start", "child end", "parent after"}));
}

TEST_F(TaskTest, ConditionWaitResumesInTheFirstFrameItHolds) {
    bool flag = false;
    bool resumed = false;
    auto task = [](bool* f, bool* r) -> engine::Task {
        // The condition captures the pointer by value, so it sees later changes to the flag
        // without depending on the parameter's storage.
        co_await engine::waitUntil([f] { return *f; });
        *r = true;
    };
    host->startTask(task(&flag, &resumed));
    h.frame(3);
    EXPECT_FALSE(resumed);
    // Set between two frames; the very next frame must find the condition true and resume the
    // task.
    flag = true;
    h.frame();
    EXPECT_TRUE(resumed);
}

TEST_F(TaskTest, DelayedCallsRunByDueTimeThenFirstInAndCanBeCancelled) {
    // Registered first but due last, so due time has to outrank order of registration. The two
    // calls due at 0.25 s keep the order in which they were made.
    host->invoke("late", 0.5, [this] { trace.push_back("late"); });
    host->invoke("early-a", 0.25, [this] { trace.push_back("early-a"); });
    host->invoke("early-b", 0.25, [this] { trace.push_back("early-b"); });
    host->invoke("dropped", 0.25, [this] { trace.push_back("dropped"); });
    EXPECT_TRUE(host->isInvoking("dropped"));
    host->cancelInvoke("dropped");
    EXPECT_FALSE(host->isInvoking("dropped"));
    h.advance(1.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"early-a", "early-b", "late"}));
}

TEST_F(TaskTest, ExceptionInATaskIsLoggedAndEndsOnlyThatTask) {
    auto bad = []() -> engine::Task {
        // Waits first so that the exception is thrown while a frame resumes the task, not inside
        // startTask.
        co_await engine::nextFrame();
        throw std::runtime_error("task failed");
    };
    bool good = false;
    auto fine = [](bool* g) -> engine::Task {
        co_await engine::seconds(0.1);
        *g = true;
    };
    host->startTask(bad());
    // Has the same owner as the failing task, so its finishing shows that the exception ended
    // neither the owner nor its other tasks.
    host->startTask(fine(&good));
    h.advance(0.5);
    EXPECT_TRUE(good);
    EXPECT_TRUE(h.logged("Exception in a task of host (Host): task failed"));
}
