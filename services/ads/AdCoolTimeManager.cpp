#include "services/ads/AdCoolTimeManager.h"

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

// 1 (no cool-down) without a money manager: nothing can be owed then.
int coolTimeFlag() {
    QVMoneyManager* money = QVMoneyManager::Instance();
    return money ? money->adCoolTimeOver() : 1;
}

}  // namespace

void AdCoolTimeManager::onCreate() {
    Debug::LogWarning("AdCoolTimeManager is Awake");
    if (m_instatnce.get()) return;
    Debug::LogWarning("m_instatnce == null");
    m_instatnce = this;
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
}

void AdCoolTimeManager::start() {
    if (!m_registered) return;
    ProcessApplyLastTimeNowTime();
}

void AdCoolTimeManager::onApplicationPause(bool paused) {
    if (!m_registered) return;
    if (paused) SaveNowTime();
    else ProcessApplyLastTimeNowTime();
}

void AdCoolTimeManager::onApplicationQuit() {
    if (!m_registered) return;
    SaveNowTime();
}

void AdCoolTimeManager::finishCoolTime() {
    if (QVMoneyManager* money = QVMoneyManager::Instance()) money->SetAdCoolTimeOver(1);
    m_nAdCheckSeconds = kCoolTimeSeconds;
    m_isDisplay = false;
}

void AdCoolTimeManager::ProcessApplyLastTimeNowTime() {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    const auto now = runtime.wallClock().now();
    m_nAdCheckSeconds = prefs.getInt(kKeyLastCheckSeconds, kCoolTimeSeconds);
    auto last = now;
    if (prefs.hasKey(kKeyLastTime)) {
        const std::string stored = prefs.getString(kKeyLastTime);
        if (auto parsed = TimerTimeStamp::Parse(stored)) {
            last = *parsed;
        } else {
            // Counting from now keeps what is left instead of guessing at the time away.
            Debug::LogError("ad_lastTime is not a time stamp; counting from now");
        }
    }
    if (coolTimeFlag() == 0) {
        const double elapsed = std::chrono::duration<double>(now - last).count();
        // Truncated toward zero; kept inside int even after a clock jump of centuries.
        long long left = static_cast<long long>(m_nAdCheckSeconds) - static_cast<long long>(elapsed);
        if (elapsed > static_cast<double>(LLONG_MAX / 2)) left = INT_MIN;
        if (elapsed < -static_cast<double>(LLONG_MAX / 2)) left = INT_MAX;
        if (left > INT_MAX) left = INT_MAX;
        if (left < INT_MIN) left = INT_MIN;
        m_nAdCheckSeconds = static_cast<int>(left);
        if (m_nAdCheckSeconds <= 0) finishCoolTime();
    }
    SaveNowTime();
}

void AdCoolTimeManager::SaveNowTime() {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    prefs.setString(kKeyLastTime, TimerTimeStamp::ToText(runtime.wallClock().now()));
    prefs.setInt(kKeyLastCheckSeconds, m_nAdCheckSeconds);
    prefs.save();
}

void AdCoolTimeManager::update() {
    if (!m_registered) return;
    if (coolTimeFlag() == 1) {
        m_nAdCheckSeconds = kCoolTimeSeconds;
        m_isDisplay = false;
        return;
    }
    m_isDisplay = true;
    m_fCheckTime += engine::Time::deltaTime();
    // One second at most per frame; the fraction carries on, also into the next cool-down.
    if (m_fCheckTime >= 1.0f) {
        m_nAdCheckSeconds -= 1;
        m_fCheckTime -= 1.0f;
        if (m_nAdCheckSeconds <= 0) finishCoolTime();
    }
}
