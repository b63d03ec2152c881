#pragma once
// Whole-text decimal integers as the legacy text forms write them: an optional "+" or "-"
// sign, then digits, nothing else (no blanks). Out of range is a failure, never a wrap.

#include <charconv>
#include <optional>
#include <string_view>

template <class Int>
std::optional<Int> parseDecimal(std::string_view s) {
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    Int value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}
