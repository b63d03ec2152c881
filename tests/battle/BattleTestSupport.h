#pragma once
// Shared by the battle tests: frames until something holds (bounded in real time, so a broken
// build fails instead of hanging), and records made in one line.

#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/Harness.h"

namespace battletest {

inline bool framesUntil(engine::testing::Harness& h, const std::function<bool()>& done,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        h.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Frames for a while of real time, for checks that something does not happen.
inline void framesFor(engine::testing::Harness& h, std::chrono::milliseconds span) {
    framesUntil(h, [] { return false; }, span);
}

}  // namespace battletest
