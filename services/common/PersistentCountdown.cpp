/*
 * Stores a countdown's seconds with the wall-clock moment and reads both back, while tick handles
 * running game time. The component half ties this to the application's life: registered owners
 * settle at start and resume, and save at pause and quit.
 */
#include "services/common/PersistentCountdown.h"

#include <chrono>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"
#include "services/common/TimerTimeStamp.h"

double PersistentCountdown::restore(int& seconds) const {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    const auto now = runtime.wallClock().now();
    seconds = prefs.getInt(m_keyLastCheckSeconds, m_fullSeconds);
    auto last = now;
    if (prefs.hasKey(m_keyLastTime)) {
        if (auto parsed = TimerTimeStamp::Parse(prefs.getString(m_keyLastTime)))
            last = *parsed;
        else
            Debug::LogError(std::string(m_keyLastTime) + " is not a time stamp; counting from now");
    }
    // Negative when the clock was set back since the save; an owner that subtracts it ends up with
    // more seconds left.
    return std::chrono::duration<double>(now - last).count();
}

void PersistentCountdown::save(int seconds) const {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    prefs.setString(m_keyLastTime, TimerTimeStamp::ToText(runtime.wallClock().now()));
    prefs.setInt(m_keyLastCheckSeconds, seconds);
    prefs.save();
}

bool PersistentCountdown::tick(int& seconds, float& fraction, float deltaTime) {
    fraction += deltaTime;
    if (fraction < 1.0f) return false;
    // At most one second goes per call: 0.75 plus a 0.5 frame leaves 0.25, and the surplus of a
    // 3-second frame is worked off over the following frames.
    seconds -= 1;
    fraction -= 1.0f;
    return true;
}

void PersistentCountdownComponent::start() {
    if (m_registered) ProcessApplyLastTimeNowTime();
}

void PersistentCountdownComponent::onApplicationPause(bool paused) {
    if (!m_registered) return;
    if (paused) SaveNowTime();
    else ProcessApplyLastTimeNowTime();
}

void PersistentCountdownComponent::onApplicationQuit() {
    if (m_registered) SaveNowTime();
}
