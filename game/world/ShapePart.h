#pragma once
// One box or sphere of a model in the content files (runner parts, props, obstacles).

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

class JsonValue;

struct ShapePart {
    bool sphere = false;
    glm::vec3 size{1.0f};  // full extents (a sphere's three diameters)
    glm::vec3 pos{0.0f};   // centre
    engine::Color color = engine::Color::white();

    // False, with the reason appended to `problems`, when "size" or "pos" is missing or not three
    // finite numbers, or the shape is neither "box" nor "sphere". Sizes and positions beyond
    // `extent` are clamped to it (described, named after `where`). A missing or bad colour reads
    // as white.
    static bool read(const JsonValue& value, ShapePart& out, std::vector<std::string>& problems, float extent,
                     std::string_view where);
};
