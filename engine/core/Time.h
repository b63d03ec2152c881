#pragma once
// The clocks of the current run. Scaled and real time are different calls on purpose: a pause
// (time scale 0) freezes exactly what follows game time.

#include <cstdint>

namespace engine {

struct Time {
    // Game time of this frame: real elapsed time (at most 1/3 s) times the time scale.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Game seconds since start-up (follows the time scale).
    static double time();
    // Real seconds since start-up, whatever the time scale or a pause.
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static std::uint64_t frameCount();
};

}  // namespace engine
