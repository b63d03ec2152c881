#pragma once
// The 60-second wait after each rewarded video before the shop offers the next one. Counts
// down on game time, catches up on the time spent paused or closed through two preference
// keys, and ends the wait by setting the cool-down flag of QVMoneyManager.
// A persistent single instance: the first copy registers; a later copy (the loading scene
// entered again) does nothing at all, so time already paid for is never counted twice.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AdCoolTimeManager : public engine::Component {
public:
    static constexpr int kCoolTimeSeconds = 60;
    static constexpr const char* kKeyLastTime = "ad_lastTime";
    static constexpr const char* kKeyLastCheckSeconds = "ad_lastCheckSeconds";

    static AdCoolTimeManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    bool isDisplay() const { return m_isDisplay; }
    int adCoolTimeCheckSeconds() const { return m_nAdCheckSeconds; }
    bool registered() const { return m_registered; }

    // Applies the time since the last save to a running cool-down, then saves.
    void ProcessApplyLastTimeNowTime();
    void SaveNowTime();
    void ResetAdCoolTimeCheckSeconds() { m_nAdCheckSeconds = kCoolTimeSeconds; }

    bool m_isDisplay = true;
    int m_nAdCheckSeconds = kCoolTimeSeconds;
    float m_fCheckTime = 0.0f;

private:
    void finishCoolTime();

    static inline engine::Handle<AdCoolTimeManager> m_instatnce;
    bool m_registered = false;
};
