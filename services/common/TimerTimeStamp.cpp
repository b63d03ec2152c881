/*
 * Converts between clock moments and the decimal text of a 64-bit stamp. ToText packs ticks and a
 * kind mark into one integer; Parse checks the text, then FromBinary separates the mark, undoes
 * the wrap of negative counts and rejects what the clock cannot hold.
 */
#include "services/common/TimerTimeStamp.h"

#include <charconv>
#include <limits>

#include "engine/core/TextUtil.h"

namespace TimerTimeStamp {
namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kKindLocal = std::uint64_t{1} << 63;
constexpr std::uint64_t kKindUtc = std::uint64_t{1} << 62;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
// A local moment can lie up to 14 hours before its UTC count: counts this close below 2^62
// are negative counts stored with 2^62 added.
constexpr std::int64_t kLocalSlack = 14LL * 3600 * 10'000'000;

}  // namespace

std::int64_t ToBinary(TimePoint moment) {
    using namespace std::chrono;
    const std::int64_t sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                                        floor<nanoseconds>(moment).time_since_epoch())
                                        .count();
    std::int64_t ticks = sinceEpoch + kUnixEpochTicks;
    // A moment before year 1 has a negative count, which would spill into the kind bits; -1 is
    // stored as 2^62 - 1.
    if (ticks < 0) ticks += kTicksCeiling;
    // Bit 63 is also the sign bit, hence the negative number.
    const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & kTicksMask) | kKindLocal;
    return static_cast<std::int64_t>(bits);
}

std::string ToText(TimePoint moment) { return std::to_string(ToBinary(moment)); }

std::optional<TimePoint> FromBinary(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    const std::uint64_t kind = bits & ~kTicksMask;
    if (kind == (kKindLocal | kKindUtc)) return std::nullopt;  // no such kind
    // Reverses the wrap for local stamps: 2^62 - 1 lies within the slack and becomes -1 again.
    if (kind == kKindLocal && ticks > kTicksCeiling - kLocalSlack) ticks -= kTicksCeiling;
    const std::int64_t sinceEpoch = ticks - kUnixEpochTicks;
    // Ticks of 100 ns in the clock's nanoseconds must not overflow.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
    // Checked before the multiplication by 100, which could otherwise overflow.
    if (sinceEpoch > kLimit || sinceEpoch < -kLimit) return std::nullopt;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(sinceEpoch * 100)));
}

std::optional<TimePoint> Parse(std::string_view text) {
    text = engine::trim(text);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x" stops early at the x and is refused, as is a value
    // too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return FromBinary(value);
}

}  // namespace TimerTimeStamp
