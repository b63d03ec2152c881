#pragma once
// The free-medal timer: while the user holds 2 medals or fewer, one medal every 600 seconds
// of play. A persistent single instance; a later copy registers nothing and stays inert.
// Until the timers land it counts only while the game runs: the catch-up on the time spent
// away and its two preference keys are not kept yet.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class FreeMedalTimeManager : public engine::Component {
public:
    static constexpr int kPeriodSeconds = 600;
    static constexpr int kMaxBalanceForTimer = 2;

    static FreeMedalTimeManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void update() override;

    bool isDisplay() const { return m_isDisplay; }
    int freeMedalCheckSeconds() const { return m_nFreeMedalCheckSeconds; }
    void ResetFreeMedalCheckSeconds() { m_nFreeMedalCheckSeconds = kPeriodSeconds; }

    static inline engine::Handle<FreeMedalTimeManager> m_instatnce;
    bool m_isDisplay = true;
    int m_nFreeMedalCheckSeconds = kPeriodSeconds;
    float m_fCheckTime = 0.0f;

private:
    bool m_registered = false;
};
