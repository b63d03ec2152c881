/*
 * Pays out medals on a countdown, both while the game runs and for time spent away. update() ticks
 * the countdown each frame, and ProcessApplyLastTimeNowTime settles an absence in one go and saves
 * the new state. Both work on m_nFreeMedalCheckSeconds and pay only while the balance is within
 * kMaxBalanceForTimer.
 */
#include "services/timers/FreeMedalTimeManager.h"

#include <climits>

#include "data/money/QVMoneyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/logging/Debug.h"
#include "services/common/PersistentCountdown.h"

namespace {

constexpr PersistentCountdown kCountdown{FreeMedalTimeManager::kKeyLastTime, FreeMedalTimeManager::kKeyLastCheckSeconds,
                                         FreeMedalTimeManager::kPeriodSeconds};

// Without a money manager nothing can be granted: treat the balance as full.
int medalBalance() {
    QVMoneyManager* money = QVMoneyManager::Instance();
    // The limit plus one, 3, fails the balance checks below, so the catch-up loop never runs
    // without a manager.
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

void FreeMedalTimeManager::ProcessApplyLastTimeNowTime() {
    double away = kCountdown.restore(m_nFreeMedalCheckSeconds);
    if (medalBalance() <= kMaxBalanceForTimer) {
        // Whole periods are paid first and the rest is set against the countdown. With 0 medals,
        // 100 s left and 1350 s away, the loop grants two and leaves 150 s; 150 covers the 100, so
        // a third is granted and 100 - 150 + 600 = 550 s remain.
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
        // A negative absence lengthens the wait: 600 - INT_MIN is 2147484248, too large for int,
        // hence the limit before the cast.
        if (left > INT_MAX) left = INT_MAX;
        if (left < 0) left = 0;
        m_nFreeMedalCheckSeconds = static_cast<int>(left);
    }
    SaveNowTime();
}

void FreeMedalTimeManager::SaveNowTime() { kCountdown.save(m_nFreeMedalCheckSeconds); }

void FreeMedalTimeManager::update() {
    if (!m_registered) return;
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (!money) return;
    if (money->medal() > kMaxBalanceForTimer) {
        // Held at the full period while the balance is above the limit, so spending down to 2
        // medals starts a fresh 600 s wait.
        m_nFreeMedalCheckSeconds = kPeriodSeconds;
        m_isDisplay = false;
        return;
    }
    m_isDisplay = true;
    if (PersistentCountdown::tick(m_nFreeMedalCheckSeconds, m_fCheckTime, engine::Time::deltaTime()) &&
        m_nFreeMedalCheckSeconds < 0) {
        money->AddMedal(1);
        m_nFreeMedalCheckSeconds = kPeriodSeconds;
    }
}
