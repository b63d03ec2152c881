#include "services/timers/FreeMedalTimeManager.h"

#include <chrono>
#include <climits>

#include "data/money/QVMoneyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "framework/logging/Debug.h"
#include "services/common/TimerTimeStamp.h"

namespace {

// Without a money manager nothing can be granted: treat the balance as full.
int medalBalance() {
    QVMoneyManager* money = QVMoneyManager::Instance();
    return money ? money->medal() : FreeMedalTimeManager::kMaxBalanceForTimer + 1;
}

void grantMedal() {
    if (QVMoneyManager* money = QVMoneyManager::Instance()) money->AddMedal(1);
}

}  // namespace

void FreeMedalTimeManager::onCreate() {
    Debug::Log("FreeMedalTimeManager is Awake");
    if (m_instatnce.get()) return;
    Debug::Log("m_instatnce == null");
    m_instatnce = this;
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
}

void FreeMedalTimeManager::start() {
    if (!m_registered) return;
    ProcessApplyLastTimeNowTime();
}

void FreeMedalTimeManager::onApplicationPause(bool paused) {
    if (!m_registered) return;
    if (paused) SaveNowTime();
    else ProcessApplyLastTimeNowTime();
}

void FreeMedalTimeManager::onApplicationQuit() {
    if (!m_registered) return;
    SaveNowTime();
}

void FreeMedalTimeManager::ProcessApplyLastTimeNowTime() {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    const auto now = runtime.wallClock().now();
    m_nFreeMedalCheckSeconds = prefs.getInt(kKeyLastCheckSeconds, kPeriodSeconds);
    auto last = now;
    if (prefs.hasKey(kKeyLastTime)) {
        if (auto parsed = TimerTimeStamp::Parse(prefs.getString(kKeyLastTime))) {
            last = *parsed;
        } else {
            // Counting from now keeps what is left instead of guessing at the time away.
            Debug::LogError("lastTime is not a time stamp; counting from now");
        }
    }
    double away = std::chrono::duration<double>(now - last).count();
    if (medalBalance() <= kMaxBalanceForTimer) {
        while (away >= kPeriodSeconds) {
            grantMedal();
            away -= kPeriodSeconds;
            if (medalBalance() > kMaxBalanceForTimer) break;
        }
    }
    if (medalBalance() <= kMaxBalanceForTimer) {
        // Truncated toward zero; a clock set back by ages must not overflow the seconds.
        long long whole = static_cast<long long>(away);
        if (away < static_cast<double>(INT_MIN)) whole = INT_MIN;
        long long left = m_nFreeMedalCheckSeconds;
        if (left > whole) {
            left -= whole;
        } else {
            grantMedal();
            left = left - whole + kPeriodSeconds;
        }
        if (left > INT_MAX) left = INT_MAX;
        if (left < 0) left = 0;
        m_nFreeMedalCheckSeconds = static_cast<int>(left);
    }
    SaveNowTime();
}

void FreeMedalTimeManager::SaveNowTime() {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    prefs.setString(kKeyLastTime, TimerTimeStamp::ToText(runtime.wallClock().now()));
    prefs.setInt(kKeyLastCheckSeconds, m_nFreeMedalCheckSeconds);
    prefs.save();
}

void FreeMedalTimeManager::update() {
    if (!m_registered) return;
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (!money) return;
    if (money->medal() > kMaxBalanceForTimer) {
        m_nFreeMedalCheckSeconds = kPeriodSeconds;
        m_isDisplay = false;
        return;
    }
    m_isDisplay = true;
    m_fCheckTime += engine::Time::deltaTime();
    // One second at most per frame; the fraction carries on.
    if (m_fCheckTime >= 1.0f) {
        m_nFreeMedalCheckSeconds -= 1;
        m_fCheckTime -= 1.0f;
        if (m_nFreeMedalCheckSeconds < 0) {
            money->AddMedal(1);
            m_nFreeMedalCheckSeconds = kPeriodSeconds;
        }
    }
}
