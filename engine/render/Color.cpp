/*
 * Reads a colour from six or eight hex digits in either case, with or without a leading '#', and
 * gives null for anything else.
 */
#include "engine/render/Color.h"

namespace engine {

std::optional<Color> Color::parse(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so six digits give an opaque colour: "#ff8000" fills 255, 128 and 0 and
    // leaves the last entry alone.
    std::uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color::rgba8(v[0], v[1], v[2], v[3]);
}

}  // namespace engine
