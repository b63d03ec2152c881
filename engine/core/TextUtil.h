#pragma once
// Byte-wise text helpers shared by the readers of settings, headers, tables and stored values.
// Standard library only, so code built without the engine may use them too.

#include <string>
#include <string_view>

namespace engine {

// White space of the C locale: space, tab, line feed, vertical tab, form feed, carriage return.
// Bytes of UTF-8 characters never count, whatever the process locale.
constexpr bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// `text` without the white space at either end.
constexpr std::string_view trim(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Replaces every `from` left to right; what was put in is not searched again, so a `to` that
// holds `from` cannot make it loop. An empty `from` changes nothing.
inline void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace engine
