#pragma once
// Work handed to the main thread: any thread may post, the frame loop runs what has been
// posted once a frame (step 7, beside the finished HTTP requests). Platform services whose
// events can come from a worker thread route them through here, so game state is only ever
// touched on the main thread.
//
// The queue is process-wide, not per run: a closure must check that what it refers to still
// lives (hold a Handle or a weak_ptr), since it may run after its poster is gone.

#include <cstddef>
#include <functional>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    static void post(std::function<void()> work);
    // Runs everything posted before the call, in order, on the calling thread. Work posted
    // while it runs waits for the next call. Whatever a closure throws is logged. Returns how
    // many ran.
    static std::size_t dispatch();
    // Drops everything waiting (a test starting afresh).
    static void clear();
    static std::size_t pending();
};

}  // namespace engine
