#pragma once
// The free-medal timer: while the user holds 2 medals or fewer, one medal every 600 seconds,
// also for the time the game was paused or closed (caught up at start and on resume through
// two preference keys). A persistent single instance: the first copy registers; a later copy
// (the loading scene entered again) does nothing at all, so time away is never paid twice.

#include "engine/core/Handle.h"
#include "services/common/PersistentCountdown.h"

class FreeMedalTimeManager : public PersistentCountdownComponent {
public:
    static constexpr int kPeriodSeconds = 600;
    static constexpr int kMaxBalanceForTimer = 2;
    static constexpr const char* kKeyLastTime = "lastTime";
    static constexpr const char* kKeyLastCheckSeconds = "lastCheckSeconds";

    static FreeMedalTimeManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void update() override;

    int freeMedalCheckSeconds() const { return m_nFreeMedalCheckSeconds; }

    // Grants the medals owed for the time since the last save, then saves.
    void ProcessApplyLastTimeNowTime() override;
    void SaveNowTime() override;
    void ResetFreeMedalCheckSeconds() { m_nFreeMedalCheckSeconds = kPeriodSeconds; }

    static inline engine::Handle<FreeMedalTimeManager> m_instatnce;
    int m_nFreeMedalCheckSeconds = kPeriodSeconds;
};
