// CommonUtility on plain values: integers, small texts, lines, Unix time and colours.

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <limits>

#include "engine/core/TextUtil.h"
#include "framework/core/CommonUtility.h"
#include "framework/logging/Debug.h"

namespace {

// Gives 0 to 15 for a hex digit of either case, so 'c' and 'C' are both 12. The -1 for other
// characters is what ToColor tests before it does arithmetic on the digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names are stored in lower case because ToColor lowers its input and then compares exactly.
// Channels run from 0 to 1, so a byte value is written as a division by 255.
struct NamedColor {
    const char* name;
    engine::Color color;
};

// The html colour names the platform's parser knew.
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},         {"cyan", {0, 1, 1, 1}},          {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.0f, 1}}, {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
    {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},     {"magenta", {1, 0, 1, 1}},       {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
    {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}}, {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    {"black", {0, 0, 0, 1}},       {"orange", {1, 165 / 255.0f, 0, 1}},
    {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},      {"maroon", {128 / 255.0f, 0, 0, 1}},
    {"green", {0, 128 / 255.0f, 0, 1}},                          {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
    {"navy", {0, 0, 128 / 255.0f, 1}},                           {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    {"aqua", {0, 1, 1, 1}},
};

}  // namespace

// Accepts a whole decimal number with optional surrounding blanks and sign. Empty, malformed or
// out-of-range text gives defaultValue: " +42 " is 42, while "12abc" and "3000000000" fall back.
int CommonUtility::toInteger(std::string_view str, int defaultValue) {
    str = engine::trim(str);
    if (str.empty()) return defaultValue;
    // from_chars takes a minus but no plus.
    if (str.front() == '+') {
        str.remove_prefix(1);
        // Without this test "+-5" would lose its plus and then parse as -5.
        if (str.empty() || str.front() == '-' || str.front() == '+') return defaultValue;
    }
    std::int32_t value = 0;
    const char* end = str.data() + str.size();
    auto [ptr, ec] = std::from_chars(str.data(), end, value, 10);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointer must be checked too. For "12abc" it stops after "12".
    if (ec != std::errc() || ptr != end) return defaultValue;
    return value;
}

// Inserts n before the character at index: "abcd", "X" and 2 give "abXcd". A negative index puts n
// in front and one at or past the end puts it behind, so insert never gets a position out of
// range.
std::string CommonUtility::appendString(const std::string& dest, const std::string& n, int index) {
    if (index < 0) return n + dest;
    if (static_cast<std::size_t>(index) >= dest.size()) return dest + n;
    std::string out = dest;
    out.insert(static_cast<std::size_t>(index), n);
    return out;
}

std::string CommonUtility::makeString(char character, int n) {
    // The check must come before the cast, since a negative int would become a huge size_t.
    if (n < 0) {
        Debug::LogError(fmt::format("makeString : negative count {}", n));
        return {};
    }
    return std::string(static_cast<std::size_t>(n), character);
}

std::string CommonUtility::makeString(const std::string& s, int n) {
    if (n < 0) {
        Debug::LogError(fmt::format("makeString : negative count {}", n));
        return {};
    }
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string CommonUtility::getLine(std::string_view fullstring, int linenum) {
    int ignored = 0;
    return getLine(fullstring, linenum, ignored);
}

std::string CommonUtility::getLine(std::string_view fullstring, int linenum, int& lineStartIndex) {
    lineStartIndex = -1;
    if (linenum < 0) return {};
    std::size_t start = 0;
    for (int line = 0;; ++line) {
        const std::size_t feed = fullstring.find('\n', start);
        if (line == linenum) {
            lineStartIndex = static_cast<int>(start);
            return std::string(fullstring.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
        }
        if (feed == std::string_view::npos) return {};
        start = feed + 1;
    }
}

// Holds the zero point of Unix time shifted by the local offset from UTC at that moment; one hour
// east of UTC gives 3600 s. It is worked out on the first call and kept, so both conversions below
// share one pivot.
CommonUtility::DateTime CommonUtility::dateTimePivot() {
    static const DateTime pivot = [] {
        std::time_t epoch = 0;
        std::tm local{};
        localtime_r(&epoch, &local);
        return DateTime(std::chrono::seconds(local.tm_gmtoff));
    }();
    return pivot;
}

// Fractions of a second survive down to whole microseconds; the cast cuts off the rest towards
// zero.
CommonUtility::DateTime CommonUtility::getDateTimeFrom(double timeStamp) {
    const auto offset = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(timeStamp));
    return dateTimePivot() + offset;
}

// Reverses getDateTimeFrom by subtracting the same pivot. Changing the pivot in only one of the
// two would shift each round trip.
double CommonUtility::getTimestampFrom(DateTime dateTime) {
    return std::chrono::duration<double>(dateTime - dateTimePivot()).count();
}

engine::Color CommonUtility::ToColor(std::string_view color) {
    if (!color.empty() && color.front() == '#') {
        const std::string_view digits = color.substr(1);
        // A bad digit has to be caught here, because the -1 from hexValue would otherwise enter
        // the channel sums. A lone "#" passes this test and ends in the default case below.
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; })) return engine::Color::clear();
        auto pair = [&](std::size_t i) { return static_cast<float>(hexValue(digits[i]) * 16 + hexValue(digits[i + 1])) / 255.0f; };
        // Multiplying by 17 repeats the digit, as f * 17 = 255 and 8 * 17 = 136. So "#f80" equals
        // "#ff8800".
        auto single = [&](std::size_t i) { return static_cast<float>(hexValue(digits[i]) * 17) / 255.0f; };
        switch (digits.size()) {
            case 3: return {single(0), single(1), single(2), 1.0f};
            case 4: return {single(0), single(1), single(2), single(3)};
            case 6: return {pair(0), pair(2), pair(4), 1.0f};
            case 8: return {pair(0), pair(2), pair(4), pair(6)};
            default: return engine::Color::clear();
        }
    }
    std::string lower(color);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter
    // for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& named : kNamedColors)
        if (lower == named.name) return named.color;
    return engine::Color::clear();
}
