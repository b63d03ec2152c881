/*
 * Plain value types for drawing: a colour with float channels, 1 being full strength, and an
 * axis-aligned rectangle. Both compare member by member with exact float equality.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> parse(std::string_view hex);
    // Tints channel by channel, alpha included: white changes nothing, and clear() gives zero
    // throughout.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// A rectangle; in canvas space y grows upwards, in screen space downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // The far edges are excluded, so a point on the border shared by two adjoining rectangles
    // belongs to one only, and an empty rectangle contains nothing.
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
