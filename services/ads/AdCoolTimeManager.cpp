/*
 * Runs the ad cool-down as whole seconds that count down while the money manager's flag is 0. The
 * first copy registers in onCreate; start and each resume then settle the time away, and update
 * ticks the rest off frame by frame. Both paths end in finishCoolTime, which sets the flag back to
 * 1 and refills the count.
 */
#include "services/ads/AdCoolTimeManager.h"

#include <climits>

#include "data/money/QVMoneyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/logging/Debug.h"
#include "services/common/PersistentCountdown.h"

namespace {

constexpr PersistentCountdown kCountdown{AdCoolTimeManager::kKeyLastTime, AdCoolTimeManager::kKeyLastCheckSeconds,
                                         AdCoolTimeManager::kCoolTimeSeconds};

// 1 (no cool-down) without a money manager: nothing can be owed then.
int coolTimeFlag() {
    QVMoneyManager* money = QVMoneyManager::Instance();
    return money ? money->adCoolTimeOver() : 1;
}

}  // namespace

void AdCoolTimeManager::onCreate() {
    Debug::LogWarning("AdCoolTimeManager is Awake");
    // A later copy leaves before m_registered is set, which keeps the base class from settling or
    // saving on its behalf.
    if (m_instatnce.get()) return;
    Debug::LogWarning("m_instatnce == null");
    m_instatnce = this;
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
}

void AdCoolTimeManager::finishCoolTime() {
    if (QVMoneyManager* money = QVMoneyManager::Instance()) money->SetAdCoolTimeOver(1);
    m_nAdCheckSeconds = kCoolTimeSeconds;
    m_isDisplay = false;
}

void AdCoolTimeManager::ProcessApplyLastTimeNowTime() {
    const double elapsed = kCountdown.restore(m_nAdCheckSeconds);
    // With 40 seconds stored, 25.7 seconds away leave 15, while 90 seconds away give -50 and end
    // the cool-down.
    if (coolTimeFlag() == 0) {
        // Truncated toward zero; kept inside int even after a clock jump of centuries.
        long long left = static_cast<long long>(m_nAdCheckSeconds) - static_cast<long long>(elapsed);
        if (elapsed > static_cast<double>(LLONG_MAX / 2)) left = INT_MIN;
        if (elapsed < -static_cast<double>(LLONG_MAX / 2)) left = INT_MAX;
        if (left > INT_MAX) left = INT_MAX;
        if (left < INT_MIN) left = INT_MIN;
        m_nAdCheckSeconds = static_cast<int>(left);
        if (m_nAdCheckSeconds <= 0) finishCoolTime();
    }
    // Saving moves the stored moment to now, so the next settlement does not subtract the same
    // time again.
    SaveNowTime();
}

void AdCoolTimeManager::SaveNowTime() { kCountdown.save(m_nAdCheckSeconds); }

void AdCoolTimeManager::update() {
    if (!m_registered) return;
    if (coolTimeFlag() == 1) {
        // Kept full while idle, so the next cool-down starts from 60.
        m_nAdCheckSeconds = kCoolTimeSeconds;
        m_isDisplay = false;
        return;
    }
    m_isDisplay = true;
    // The fraction carries on, also into the next cool-down.
    if (PersistentCountdown::tick(m_nAdCheckSeconds, m_fCheckTime, engine::Time::deltaTime()) && m_nAdCheckSeconds <= 0)
        finishCoolTime();
}
