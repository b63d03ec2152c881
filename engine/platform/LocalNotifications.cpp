/*
 * Keeps scheduled reminders in a list and writes them to a JSON file. sendAfter turns a delay into
 * a due instant, adds the reminder and has write replace the whole file; cancelAll empties the
 * list and removes the file. Due times are written in UTC and in the clock's local time, both made
 * from the same instant.
 */
#include "engine/platform/LocalNotifications.h"

#include <fmt/format.h>

#include <ctime>

#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

RunScoped<std::shared_ptr<LocalNotificationService>> g_service;

// tm counts years from 1900 and months from 0, hence the additions: 126 and 0 become 2026-01.
std::string utcText(WallClock::TimePoint instant) {
    std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}

std::string localText(const WallClock& clock, WallClock::TimePoint instant) {
    LocalDateTime l = clock.toLocal(instant);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", l.year, l.month, l.day, l.hour, l.minute, l.second);
}

}  // namespace

const char* notificationIconName(NotificationIcon icon) {
    switch (icon) {
        case NotificationIcon::Bell: return "bell";
        case NotificationIcon::Clock: return "clock";
        case NotificationIcon::Event: return "event";
        case NotificationIcon::Heart: return "heart";
        case NotificationIcon::Message: return "message";
        case NotificationIcon::Star: return "star";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "bell";
}

LocalNotificationService& LocalNotificationService::shared() {
    auto& service = g_service.get();
    if (!service) {
        Runtime& runtime = Runtime::current();
        service = std::make_shared<FileLocalNotifications>(runtime.dataFolder(), runtime.wallClock());
    }
    return *service;
}

void LocalNotificationService::setShared(std::shared_ptr<LocalNotificationService> service) {
    g_service.get() = std::move(service);
}

FileLocalNotifications::FileLocalNotifications(const DataFolder& folder, const WallClock& clock, std::string fileName)
    : m_folder(folder), m_clock(clock), m_fileName(std::move(fileName)) {}

void FileLocalNotifications::sendAfter(std::chrono::milliseconds delay, const std::string& title,
                                       const std::string& text, Color smallIconColor, NotificationIcon smallIcon) {
    // A negative delay counts as due now: -500 ms becomes 0.
    if (delay.count() < 0) delay = std::chrono::milliseconds(0);
    // Adding milliseconds can change the time point's tick type, so the sum is cast to the system
    // clock's own.
    LocalNotification n{title, text,
                        std::chrono::time_point_cast<std::chrono::system_clock::duration>(m_clock.now() + delay),
                        smallIconColor, smallIcon};
    m_pending.push_back(n);
    // The constructor reads no file, so a run's first write replaces reminders left by an earlier
    // one.
    write();
    // The delay is cut to whole seconds: 1500 ms logs as 1 s.
    Log::info(fmt::format("Reminder scheduled for {} local time (in {} s): {}", localText(m_clock, n.due),
                          std::chrono::duration_cast<std::chrono::seconds>(delay).count(), title));
}

void FileLocalNotifications::cancelAll() {
    // Also clears what an earlier run left: its reminders are as stale as ours.
    const bool had = !m_pending.empty() || m_folder.exists(m_fileName);
    m_pending.clear();
    m_folder.remove(m_fileName);
    if (had) Log::info("Reminders cancelled");
}

void FileLocalNotifications::write() const {
    std::string json = "[\n";
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        const LocalNotification& n = m_pending[i];
        // Doubled braces are literal ones to fmt, and jsonQuote supplies the quotation marks. The
        // last field is the comma: with two reminders only the first gets one.
        json += fmt::format(
            "  {{\"title\": {}, \"text\": {}, \"due_utc\": {}, \"due_local\": {}, \"small_icon\": {}, "
            "\"small_icon_color\": [{}, {}, {}, {}]}}{}\n",
            jsonQuote(n.title), jsonQuote(n.text), jsonQuote(utcText(n.due)), jsonQuote(localText(m_clock, n.due)),
            jsonQuote(notificationIconName(n.smallIcon)), n.smallIconColor.r, n.smallIconColor.g, n.smallIconColor.b,
            n.smallIconColor.a, i + 1 < m_pending.size() ? "," : "");
    }
    json += "]\n";
    // After a failed write the reminder stays in the list, so the next write includes it again.
    if (!m_folder.writeFileAtomic(m_fileName, json)) Log::error("Could not keep the scheduled reminder");
}

}  // namespace engine
