// The stored moment of the ad cool-down and the free-medal timer: the number form of a local
// time stamp, read back to the same moment, and texts that are no stamp refused.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/WallClock.h"
#include "services/common/TimerTimeStamp.h"

using engine::FixedWallClock;
using namespace std::chrono;

TEST(TimerTimeStamp, KnownMomentsHaveTheirStoredForm) {
    struct Case {
        FixedWallClock::TimePoint moment;
        const char* text;
    } cases[] = {
        // 1970-01-01 UTC: 621355968000000000 ticks with the local marker in the top bit.
        {FixedWallClock::TimePoint{}, "-8602016068854775808"},
        // 2020-01-01 00:00 UTC: 637134336000000000 ticks.
        {FixedWallClock::at(2020, 1, 1, 0, 0, 0), "-8586237700854775808"},
        // The same instant written from Seoul is the same number: the count is UTC.
        {FixedWallClock::at(2020, 1, 1, 9, 0, 0, hours(9)), "-8586237700854775808"},
        {FixedWallClock::at(2020, 1, 1, 0, 0, 0) + nanoseconds(1234500), "-8586237700854763463"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimerTimeStamp::ToText(c.moment), c.text);
        auto back = TimerTimeStamp::Parse(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.moment) << c.text;
    }
}

TEST(TimerTimeStamp, RoundTripKeepsTheMomentToTheTick) {
    const auto base = FixedWallClock::at(2026, 12, 29, 23, 59, 30, hours(9));
    for (auto offset : {nanoseconds(0), nanoseconds(100), nanoseconds(999'999'900), nanoseconds(hours(24 * 365 * 200))}) {
        const auto moment = base + offset;
        auto back = TimerTimeStamp::Parse(TimerTimeStamp::ToText(moment));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, moment);
    }
    // Below a tick the moment is cut down to its tick.
    auto cut = TimerTimeStamp::Parse(TimerTimeStamp::ToText(base + nanoseconds(150)));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(*cut, base + nanoseconds(100));
}

TEST(TimerTimeStamp, UtcAndUnmarkedCountsReadBackToo) {
    // Top bits 01 mark UTC, 00 no zone: the count is read as it stands.
    EXPECT_EQ(TimerTimeStamp::Parse("5248820354427387904"), FixedWallClock::at(2020, 1, 1, 0, 0, 0));
    EXPECT_EQ(TimerTimeStamp::Parse("637134336000000000"), FixedWallClock::at(2020, 1, 1, 0, 0, 0));
}

TEST(TimerTimeStamp, TextsThatAreNoStampAreRefused) {
    for (const char* text : {"", "abc", "12a", "1.5", "-", "99999999999999999999", "-1",  // both top bits: no such zone
                             "0"}) {  // year 1: beyond what the clock holds
        EXPECT_FALSE(TimerTimeStamp::Parse(text).has_value()) << text;
    }
}
