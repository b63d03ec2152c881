#pragma once
// The local wall clock (day of the month, local date and time, UTC instants). Injectable, so
// daily rules can be tested on any date.

#include <chrono>
#include <memory>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;  // 0 = Sunday
};

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint now() const = 0;
    virtual LocalDateTime toLocal(TimePoint instant) const = 0;

    LocalDateTime localNow() const { return toLocal(now()); }
    int dayOfMonth() const { return localNow().day; }
    // Seconds since 1970-01-01 UTC.
    double utcSeconds() const;

    // The current run's clock.
    static WallClock& shared();
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
    LocalDateTime toLocal(TimePoint instant) const override;
};

// A clock that stands still until moved, in a fixed time zone.
class FixedWallClock final : public WallClock {
public:
    explicit FixedWallClock(TimePoint start, std::chrono::minutes utcOffset = std::chrono::minutes(0))
        : m_now(start), m_offset(utcOffset) {}
    // The instant of a local date and time in the clock's zone.
    static TimePoint at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0,
                        std::chrono::minutes utcOffset = std::chrono::minutes(0));
    TimePoint now() const override { return m_now; }
    LocalDateTime toLocal(TimePoint instant) const override;
    void set(TimePoint instant) { m_now = instant; }
    void advance(std::chrono::seconds by) { m_now += by; }

private:
    TimePoint m_now;
    std::chrono::minutes m_offset;
};

}  // namespace engine
