// Work posted from worker threads runs only in the frame loop, on the main thread, in the
// order each thread posted it; a throwing closure does not stop the others.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "engine/testing/Harness.h"

using engine::MainThreadQueue;
using engine::testing::Harness;

namespace {

// The queue is reached through static functions and shared by all tests in the process, so it is
// emptied on both sides. The closures hold references to a test's locals; one left over would run
// in a later test's frame after those locals are gone.
struct QueueTest : ::testing::Test {
    Harness h;
    void SetUp() override { MainThreadQueue::clear(); }
    void TearDown() override { MainThreadQueue::clear(); }
};

}  // namespace

TEST_F(QueueTest, WorkFromOtherThreadsRunsInTheFrameOnTheMainThreadInPostingOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::map<int, std::vector<int>> seen;  // touched only by the closures, on the main thread
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        // The worker number is captured by value because the loop variable changes while the
        // threads run. The rest may be captured by reference, since the closures run in the frame
        // below while the locals still exist.
        workers.emplace_back([&, w] {
            for (int i = 0; i < 50; ++i)
                MainThreadQueue::post([&, w, i] {
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    seen[w].push_back(i);
                });
        });
    }
    // Joining makes sure that all 200 closures are posted before the frame, so one frame is enough
    // to run them.
    for (auto& t : workers) t.join();
    EXPECT_TRUE(seen.empty()) << "nothing may run before the frame";

    h.frame();
    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(seen.size(), 4u);
    for (auto& [w, order] : seen) {
        // Order is promised only within one worker, so each worker's list is compared by itself;
        // how the four interleave is left open.
        std::vector<int> expected(50);
        for (int i = 0; i < 50; ++i) expected[i] = i;
        EXPECT_EQ(order, expected) << "worker " << w;
    }
}

TEST_F(QueueTest, AThrowingClosureIsLoggedAndTheRestStillRun) {
    std::vector<std::string> ran;
    MainThreadQueue::post([&] { ran.push_back("first"); });
    MainThreadQueue::post([] { throw std::runtime_error("boom"); });
    MainThreadQueue::post([&] { ran.push_back("third"); });
    h.frame();
    // The exception is caught around the single closure, so it neither leaves the frame nor takes
    // the third closure with it.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(h.logged("Exception in main-thread work: boom"));
}

TEST_F(QueueTest, WorkPostedWhileRunningWaitsForTheNextFrame) {
    std::vector<int> ran;
    // The inner post happens while the queue is being worked off, so it must not block. Because it
    // waits for the next frame, a closure that posts itself again cannot keep one frame going
    // forever.
    MainThreadQueue::post([&] {
        ran.push_back(1);
        MainThreadQueue::post([&] { ran.push_back(2); });
    });
    h.frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    h.frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(QueueTest, NothingRunsWhileTheGameIsPaused) {
    int ran = 0;
    h.runtime().setPaused(true);
    // Paused frames leave the closure in the queue and do not drop it: it runs exactly once in the
    // first frame after the pause.
    MainThreadQueue::post([&] { ++ran; });
    h.frame(3);
    EXPECT_EQ(ran, 0);
    h.runtime().setPaused(false);
    h.frame();
    EXPECT_EQ(ran, 1);
}
