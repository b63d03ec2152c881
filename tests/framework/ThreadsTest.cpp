// Worker loops and the millisecond timer: passes driven directly, and real threads stopped,
// joined and destroyed while they run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "framework/threads/ThreadBase.h"
#include "framework/threads/ThreadMonoBase.h"
#include "framework/threads/Timer.h"

using engine::SceneObject;
using engine::testing::Harness;
using namespace std::chrono_literals;

namespace {

// Waits (without any timing assertion) until cond holds or a generous bound passes.
template <class F>
bool eventually(F cond) {
    for (int i = 0; i < 2000; ++i) {
        if (cond()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return cond();
}

// A worker's sleep as its constructors take it.
constexpr int ms(std::chrono::milliseconds d) { return static_cast<int>(d.count()); }

}  // namespace

TEST(TimerPasses, PeriodsFireOnTheFirstPassThatExceedsThem) {
    Harness h;
    Timer timer(10);
    std::vector<std::pair<int, int>> fired;  // (pass, id)
    int pass = 0;
    for (int id : {100, 105, 0}) timer.AddTimerItem(id, TimerItem(id, [&, id] { fired.emplace_back(pass, id); }));
    for (pass = 1; pass <= 22; ++pass) timer.WorkProc();

    auto passesOf = [&](int id) {
        std::vector<int> out;
        for (auto [p, i] : fired)
            if (i == id) out.push_back(p);
        return out;
    };
    // Strict test: 100 and 105 both fire at 110 ms (pass 11), then every 11 passes.
    EXPECT_EQ(passesOf(100), (std::vector<int>{11, 22}));
    EXPECT_EQ(passesOf(105), (std::vector<int>{11, 22}));
    EXPECT_EQ(passesOf(0).size(), 22u);
}

TEST(TimerPasses, ItemsFireInTheOrderTheyWereAdded) {
    Harness h;
    Timer timer(10);
    std::vector<int> fired;
    for (int id : {30, 10, 20}) timer.AddTimerItem(id, TimerItem(0, [&, id] { fired.push_back(id); }));
    timer.WorkProc();
    EXPECT_EQ(fired, (std::vector<int>{30, 10, 20}));
    // A change keeps the item's place.
    timer.ChangeTimerItem(30, TimerItem(0, [&] { fired.push_back(31); }));
    fired.clear();
    timer.WorkProc();
    EXPECT_EQ(fired, (std::vector<int>{31, 10, 20}));
    // An item added from a callback comes last, and this pass reaches it.
    timer.ChangeTimerItem(10, TimerItem(0, [&] {
        fired.push_back(10);
        if (!timer.HasTimerItem(5)) timer.AddTimerItem(5, TimerItem(0, [&] { fired.push_back(5); }));
    }));
    fired.clear();
    timer.WorkProc();
    EXPECT_EQ(fired, (std::vector<int>{31, 10, 20, 5}));
}

TEST(TimerPasses, TableChangesAndTheirMessages) {
    Harness h;
    Timer timer(10);
    int first = 0, second = 0;
    timer.AddTimerItem(1, TimerItem(0, [&] { ++first; }));
    timer.AddTimerItem(1, TimerItem(0, [&] { ++second; }));
    EXPECT_EQ(h.countLogged(" already exit timerItemID!!!! "), 1u);
    timer.ChangeTimerItem(2, TimerItem(0, [&] { ++second; }));
    EXPECT_EQ(h.countLogged(" no exit timerItemID!!!! "), 1u);
    EXPECT_FALSE(timer.HasTimerItem(2));
    timer.WorkProc();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    timer.ChangeTimerItem(1, TimerItem(0, [&] { ++second; }));
    timer.WorkProc();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // An item without a callback fires silently; one that replaces itself from its own callback
    // keeps running what it started.
    timer.AddTimerItem(3, TimerItem(0, nullptr));
    timer.AddTimerItem(4, TimerItem(0, [&] {
        timer.ChangeTimerItem(4, TimerItem(0, [&] { first += 100; }));
        ++first;
    }));
    timer.WorkProc();
    timer.WorkProc();
    EXPECT_EQ(first, 102);
}

TEST(TimerPasses, ItemCountsSaturateInsteadOfOverflowing) {
    TimerItem item(INT_MAX, nullptr);
    item.curReadyTime = INT_MAX - 5;
    EXPECT_FALSE(item.UpdateTimerItem(10));
    EXPECT_EQ(item.curReadyTime, INT_MAX);
    TimerItem quick(5, nullptr);
    EXPECT_FALSE(quick.UpdateTimerItem(5));
    EXPECT_TRUE(quick.UpdateTimerItem(1));
    EXPECT_EQ(quick.curReadyTime, 0);
}

TEST(WorkerThreads, TimerRunsOnItsThreadAndStopReturnsAtOnce) {
    Harness h;
    std::atomic<int> calls{0};
    std::thread::id worker;
    auto timer = std::make_unique<Timer>(1);
    timer->AddTimerItem(7, TimerItem(0, [&] {
        worker = std::this_thread::get_id();
        ++calls;
    }));
    timer->StartThread();
    ASSERT_TRUE(eventually([&] { return calls.load() >= 3; }));
    timer->StopThread();
    EXPECT_FALSE(timer->isWorking());
    timer.reset();  // joins
    EXPECT_NE(worker, std::this_thread::get_id());
    const int after = calls.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls.load(), after);
}

TEST(WorkerThreads, AStopDuringTheSleepEndsTheLoopAfterThatSleepAndOneLastPass) {
    // `working` is read once per pass, so a stop takes effect after the current sleep
    // and pass; a plain StopThread does not cut the sleep short.
    static constexpr auto kSleep = 300ms;
    constexpr auto kIntoSleep = 50ms;
    struct Counting : ThreadBase {
        explicit Counting(std::atomic<int>& n) : ThreadBase(ms(kSleep)), passes(n) {}
        ~Counting() override { stopAndJoin(); }
        void WorkProc() override { ++passes; }
        std::atomic<int>& passes;
    };
    std::atomic<int> passes{0};
    Counting loop(passes);
    loop.StartThread();
    ASSERT_TRUE(eventually([&] { return passes.load() >= 1; }));
    // Well inside the second sleep.
    std::this_thread::sleep_for(kIntoSleep);
    ASSERT_EQ(passes.load(), 1);
    const auto start = std::chrono::steady_clock::now();
    loop.StopThread();
    // Returns at once: sooner than the rest of the worker's sleep, which a join would wait out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kSleep - kIntoSleep);
    EXPECT_FALSE(loop.isWorking());
    // Not woken: still in its sleep a moment later.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(passes.load(), 1);
    // The sleep runs out, the last pass runs, and then no more: a further one would come within
    // a sleep.
    ASSERT_TRUE(eventually([&] { return passes.load() == 2; }));
    std::this_thread::sleep_for(kSleep + kIntoSleep);
    EXPECT_EQ(passes.load(), 2);
}

TEST(WorkerThreads, RunningLoopsDestroyedAreStoppedAndJoined) {
    // A long sleep: the destructor must wake the worker, not wait out the sleep or leave a
    // joinable thread behind (which would end the process). The pass is skipped.
    static constexpr auto kSleep = 60s;
    // Woken, it ends at once; waited out, the sleep would take twelve times this.
    constexpr auto kWoken = kSleep / 12;
    struct Counting : ThreadBase {
        explicit Counting(std::atomic<int>& n) : ThreadBase(ms(kSleep)), passes(n) {}
        ~Counting() override { stopAndJoin(); }
        void WorkProc() override { ++passes; }
        std::atomic<int>& passes;
    };
    std::atomic<int> passes{0};
    auto start = std::chrono::steady_clock::now();
    {
        Counting loop(passes);
        loop.StartThread();
        loop.StartThread();  // a second start while running changes nothing
        EXPECT_TRUE(loop.isThreadRunning());
        std::this_thread::sleep_for(20ms);  // the worker is in its sleep
        start = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, kWoken);
    EXPECT_EQ(passes.load(), 0);

    // A timer stopped in its sleep: its destruction still wakes it at once.
    Harness h;
    auto timer = std::make_unique<Timer>(ms(kSleep));
    timer->StartThread();
    std::this_thread::sleep_for(20ms);
    timer->StopThread();
    timer->StopThread();
    start = std::chrono::steady_clock::now();
    timer.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kWoken);
}

namespace {

class Worker : public ThreadMonoBase {
public:
    void WorkProc() override { ++passes; }
    void Cleanup() override { ++cleanups; }
    std::atomic<int> passes{0};
    int cleanups = 0;
};

// A worker on its own object, started, once its first pass has run (null if it never does).
Worker* runningWorker(int sleepTime) {
    auto* worker = SceneObject::create("worker")->addComponent<Worker>();
    worker->sleepTime = sleepTime;
    worker->StartThread();
    return eventually([&] { return worker->passes.load() > 0; }) ? worker : nullptr;
}

}  // namespace

TEST(WorkerComponent, OnceLoopRunsOnePassAndClearsWorking) {
    Harness h;
    auto* worker = SceneObject::create("worker")->addComponent<Worker>();
    worker->sleepTime = 1;
    worker->StartThreadOnceLoop();
    ASSERT_TRUE(eventually([&] { return !worker->isThreadRunning(); }));
    EXPECT_EQ(worker->passes.load(), 1);
    EXPECT_FALSE(worker->isWorking());
    // Once more: the ended thread is joined and a new one makes one more pass.
    worker->StartThreadOnceLoop();
    ASSERT_TRUE(eventually([&] { return !worker->isThreadRunning(); }));
    EXPECT_EQ(worker->passes.load(), 2);
    worker->Suspend();  // the pause event is set: returns at once
    worker->Resume();
}

TEST(WorkerComponent, ExitEventStopsTheLoopAndCleansUp) {
    Harness h;
    Worker* worker = runningWorker(1);
    ASSERT_NE(worker, nullptr);
    EventManager::Instance()->performEvent(std::make_shared<Event_CommonEvent>(EVENT_SYSTEM::EVENT_APPLICATION_EXIT));
    EXPECT_EQ(worker->cleanups, 1);
    EXPECT_FALSE(worker->isWorking());
    ASSERT_TRUE(eventually([&] { return !worker->isThreadRunning(); }));
}

TEST(WorkerComponent, AStopEndsTheLoopAfterTheCurrentSleep) {
    Harness h;
    constexpr auto kSleep = 500ms;
    Worker* worker = runningWorker(ms(kSleep));
    ASSERT_NE(worker, nullptr);
    const auto start = std::chrono::steady_clock::now();
    worker->StopThread();
    EXPECT_FALSE(worker->isWorking());
    // Not woken: the worker sleeps out its time, then ends without a further pass.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(worker->isThreadRunning());
    ASSERT_TRUE(eventually([&] { return !worker->isThreadRunning(); }));
    // Most of the sleep was still ahead when the first pass was seen.
    EXPECT_GE(std::chrono::steady_clock::now() - start, kSleep * 3 / 5);
    EXPECT_EQ(worker->passes.load(), 1);
}

TEST(WorkerComponent, DestroyedWhileRunningIsJoined) {
    Harness h;
    constexpr auto kSleep = 60s;
    Worker* worker = runningWorker(ms(kSleep));
    ASSERT_NE(worker, nullptr);
    SceneObject* object = worker->sceneObject();
    // Destruction wakes the sleeping worker and joins it, well before the sleep ends.
    const auto start = std::chrono::steady_clock::now();
    object->destroyImmediate();
    h.frame();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kSleep / 12);
}
