/*
 * Keeps a single reminder pending while the game is in the background. Pausing and quitting both
 * clear what is scheduled and schedule again, and resuming only clears. Only the copy that
 * registered in onCreate reacts to these events.
 */
#include "services/notify/PushAlarmManager.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalNotifications.h"
#include "framework/logging/Debug.h"

namespace {

std::string uiString(const char* key) {
    QVTableManager* table = QVTableManager::Instance();
    return table ? table->GetString(key) : std::string(key);
}

}  // namespace

void PushAlarmManager::onCreate() {
    // A later copy leaves here with m_registered still false, which turns its pause and quit
    // handlers into no-ops.
    if (m_instatnce.get()) return;
    Debug::LogWarning("PushAlarmManager is Awake");
    Debug::LogWarning("m_instatnce == null");
    m_instatnce = this;
    m_registered = true;
    sceneObject()->dontDestroyOnLoad();
}

void PushAlarmManager::onApplicationPause(bool paused) {
    if (!m_registered) return;
    // Cancelled in both directions: on resume the reminder is no longer wanted, and on pause an
    // earlier one must not remain beside the new one.
    engine::LocalNotificationService::shared().cancelAll();
    if (paused) ScheduleNotification();
}

void PushAlarmManager::onApplicationQuit() {
    if (!m_registered) return;
    engine::LocalNotificationService::shared().cancelAll();
    ScheduleNotification();
}

engine::WallClock::TimePoint PushAlarmManager::NextReminderTime(const engine::WallClock& clock,
                                                                 engine::WallClock::TimePoint base) {
    const engine::LocalDateTime local = clock.toLocal(base);
    // 31 hours is 24 + 7, and the 60 minutes supply the eighth hour. From 21:30:15 this adds 10 h
    // and 30 min, giving 08:00:15 on the next day; from 00:00 it adds 31 h and 60 min, again 08:00
    // on the next day.
    return base + std::chrono::hours(31 - local.hour) + std::chrono::minutes(60 - local.minute);
}

void PushAlarmManager::ScheduleNotification() {
    const engine::WallClock& clock = engine::Runtime::current().wallClock();
    const auto target = NextReminderTime(clock, clock.now());
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(target - clock.now());
    engine::LocalNotificationService::shared().sendAfter(delay, uiString("STR_PUSH_TITLE"), uiString("STR_PUSH_MSG") + "~~",
                                                         engine::Color{0.0f, 0.6f, 1.0f, 1.0f},
                                                         engine::NotificationIcon::Heart);
}

void PushAlarmManager::CancelAllNotification() { engine::LocalNotificationService::shared().cancelAll(); }
