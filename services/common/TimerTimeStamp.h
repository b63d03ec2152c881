#pragma once
// The stored form of a moment for the ad cool-down and the free-medal timer: the decimal text
// of a signed 64-bit integer whose low 62 bits count 100-nanosecond ticks since
// 0001-01-01 00:00:00 UTC and whose top bits mark a local time (so the text starts with a
// minus sign). Stores written by earlier versions of the game read back unchanged.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TimerTimeStamp {

using TimePoint = std::chrono::system_clock::time_point;

// 100-ns ticks from 0001-01-01 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

std::int64_t ToBinary(TimePoint moment);
std::string ToText(TimePoint moment);

// None for a value that is not such a stamp or whose moment lies outside what the clock can
// hold (about the years 1678 to 2262).
std::optional<TimePoint> FromBinary(std::int64_t value);
std::optional<TimePoint> Parse(std::string_view text);

}  // namespace TimerTimeStamp
