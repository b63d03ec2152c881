/*
 * Guards a single deque of closures with one mutex and runs or drops waiting work only after
 * releasing it. post appends, while dispatch and clear first swap the whole deque into a local
 * one, so a closure can post again without deadlocking.
 */
#include "engine/platform/MainThreadQueue.h"

#include <fmt/format.h>

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Function-local statics are built on first use, so a post made during static initialisation finds
// them ready.
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}

}  // namespace

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(queueMutex());
    queue().push_back(std::move(work));
}

std::size_t MainThreadQueue::dispatch() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        if (queue().empty()) return 0;
        batch.swap(queue());
    }
    std::size_t ran = 0;
    for (auto& work : batch) {
        // Counted before the call, so a closure that throws is included in the result.
        ++ran;
        try {
            work();
        } catch (const std::exception& e) {
            Log::error(fmt::format("Exception in main-thread work: {}", e.what()));
        } catch (...) {
            Log::error("Unknown exception in main-thread work");
        }
    }
    return ran;
}

void MainThreadQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(queueMutex());
        dropped.swap(queue());
    }
    // Destroyed outside the lock: a closure's captures may post again as they go.
}

std::size_t MainThreadQueue::pending() {
    std::lock_guard lock(queueMutex());
    return queue().size();
}

}  // namespace engine
