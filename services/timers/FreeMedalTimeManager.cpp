#include "services/timers/FreeMedalTimeManager.h"

#include "data/money/QVMoneyManager.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void FreeMedalTimeManager::onCreate() {
    Debug::Log("FreeMedalTimeManager is Awake");
    if (m_instatnce.get()) return;
    Debug::Log("m_instatnce == null");
    m_instatnce = this;
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
}

void FreeMedalTimeManager::update() {
    if (!m_registered) return;
    auto* money = QVMoneyManager::Instance();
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
