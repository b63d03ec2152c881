/*
 * Turns instants into calendar fields and back. The system clock uses the machine's time zone,
 * while the fixed clock shifts by its own offset and reads the result as UTC, so its dates are the
 * same on any machine.
 */
#include "engine/core/WallClock.h"

#include <ctime>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

LocalDateTime fromTm(const std::tm& tm) {
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes 2024, month
    // 1.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

}  // namespace

double WallClock::utcSeconds() const {
    return std::chrono::duration<double>(now().time_since_epoch()).count();
}

WallClock& WallClock::shared() { return Runtime::current().wallClock(); }

LocalDateTime SystemWallClock::toLocal(TimePoint instant) const {
    std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromTm(tm);
}

LocalDateTime FixedWallClock::toLocal(TimePoint instant) const {
    std::time_t t = std::chrono::system_clock::to_time_t(instant + m_offset);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fromTm(tm);
}

FixedWallClock::TimePoint FixedWallClock::at(int year, int month, int day, int hour, int minute, int second,
                                             std::chrono::minutes utcOffset) {
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                   std::chrono::day(static_cast<unsigned>(day))};
    // Noon with an offset of 60 minutes is stored as 11:00 UTC; toLocal adds the 60 back.
    return TimePoint(date) + hours(hour) + minutes(minute) + std::chrono::seconds(second) - utcOffset;
}

}  // namespace engine
