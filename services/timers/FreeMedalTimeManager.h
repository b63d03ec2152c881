#pragma once
// The free-medal timer: while the user holds 2 medals or fewer, one medal every 600 seconds,
// also for the time the game was paused or closed (caught up at start and on resume through
// two preference keys). A persistent single instance: the first copy registers; a later copy
// (the loading scene entered again) does nothing at all, so time away is never paid twice.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class FreeMedalTimeManager : public engine::Component {
public:
    static constexpr int kPeriodSeconds = 600;
    static constexpr int kMaxBalanceForTimer = 2;
    static constexpr const char* kKeyLastTime = "lastTime";
    static constexpr const char* kKeyLastCheckSeconds = "lastCheckSeconds";

    static FreeMedalTimeManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    bool isDisplay() const { return m_isDisplay; }
    int freeMedalCheckSeconds() const { return m_nFreeMedalCheckSeconds; }
    bool registered() const { return m_registered; }

    // Grants the medals owed for the time since the last save, then saves.
    void ProcessApplyLastTimeNowTime();
    void SaveNowTime();
    void ResetFreeMedalCheckSeconds() { m_nFreeMedalCheckSeconds = kPeriodSeconds; }

    static inline engine::Handle<FreeMedalTimeManager> m_instatnce;
    bool m_isDisplay = true;
    int m_nFreeMedalCheckSeconds = kPeriodSeconds;
    float m_fCheckTime = 0.0f;

private:
    bool m_registered = false;
};
