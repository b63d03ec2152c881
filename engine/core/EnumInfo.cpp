/*
 * Parses the enumerator text captured by the LEXI_ENUM macros into value and name pairs, then
 * answers lookups by scanning them in declaration order. The macros keep each result in a static,
 * so an enum is parsed once.
 */
#include "engine/core/EnumInfo.h"

#include <charconv>

#include "engine/core/TextUtil.h"

namespace engine {

EnumInfo::EnumInfo(std::string_view typeName, std::string_view list, bool marked)
    : m_name(typeName), m_marked(marked) {
    // Follows the language's numbering: "A, B = 5, C" gives 0, 5 and 6.
    long long next = 0;
    while (!list.empty()) {
        auto comma = list.find(',');
        std::string_view item = trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A trailing comma leaves an empty item, which must not use up a value.
        if (item.empty()) continue;
        auto eq = item.find('=');
        std::string_view name = trim(item.substr(0, eq));
        if (eq != std::string_view::npos) {
            std::string_view number = trim(item.substr(eq + 1));
            long long parsed = 0;
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
            if (ec == std::errc{}) next = parsed;
        }
        m_values.emplace_back(next, std::string(name));
        ++next;
    }
}

std::string EnumInfo::nameOf(long long value) const {
    // When two enumerators share a value, the one declared first gives the name.
    for (const auto& [v, n] : m_values)
        if (v == value) return n;
    return std::to_string(value);
}

bool EnumInfo::has(long long value) const {
    for (const auto& [v, n] : m_values)
        if (v == value) return true;
    return false;
}

}  // namespace engine
