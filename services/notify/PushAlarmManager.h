#pragma once
// The reminder notification: leaving the game schedules one for 08:00 of the next day, coming
// back cancels it. A persistent single instance; a later copy does nothing, so it can never
// schedule or cancel on its own.

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WallClock.h"

class PushAlarmManager : public engine::Component {
public:
    static PushAlarmManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    void InitNotification() {}
    void ScheduleNotification();
    void CancelAllNotification();
    bool registered() const { return m_registered; }

    // 08:00 of the calendar day after `base`'s, with base's seconds and fractions kept.
    static engine::WallClock::TimePoint NextReminderTime(const engine::WallClock& clock, engine::WallClock::TimePoint base);

    static inline engine::Handle<PushAlarmManager> m_instatnce;

private:
    bool m_registered = false;
};
