#pragma once
// The 60-second wait after each rewarded video before the shop offers the next one. Counts
// down on game time, catches up on the time spent paused or closed through two preference
// keys, and ends the wait by setting the cool-down flag of QVMoneyManager.
// A persistent single instance: the first copy registers; a later copy (the loading scene
// entered again) does nothing at all, so time already paid for is never counted twice.

#include "engine/core/Handle.h"
#include "services/common/PersistentCountdown.h"

class AdCoolTimeManager : public PersistentCountdownComponent {
public:
    static constexpr int kCoolTimeSeconds = 60;
    static constexpr const char* kKeyLastTime = "ad_lastTime";
    static constexpr const char* kKeyLastCheckSeconds = "ad_lastCheckSeconds";

    static AdCoolTimeManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void update() override;

    int adCoolTimeCheckSeconds() const { return m_nAdCheckSeconds; }

    // Applies the time since the last save to a running cool-down, then saves.
    void ProcessApplyLastTimeNowTime() override;
    void SaveNowTime() override;
    void ResetAdCoolTimeCheckSeconds() { m_nAdCheckSeconds = kCoolTimeSeconds; }

    int m_nAdCheckSeconds = kCoolTimeSeconds;

private:
    void finishCoolTime();

    static inline engine::Handle<AdCoolTimeManager> m_instatnce;
};
