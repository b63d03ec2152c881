/*
 * Reads one shape from JSON, finishing every check before it writes, so a refused part leaves the
 * output untouched.
 */
#include "game/world/ShapePart.h"

#include <fmt/format.h>

#include "engine/storage/JsonValue.h"

bool ShapePart::read(const JsonValue& value, ShapePart& out, std::vector<std::string>& problems, float extent,
                     std::string_view where) {
    if (!value.isObject()) {
        problems.push_back("a part is not an object");
        return false;
    }
    std::string shape = value.string("shape", "box");
    if (shape != "box" && shape != "sphere") {
        problems.push_back("unknown shape " + shape);
        return false;
    }
    // The ranged vec3 says nothing about an absent key, so this check supplies the message.
    if (!value.get("size") || !value.get("pos")) {
        problems.push_back("a part needs size and pos as three numbers");
        return false;
    }
    const JsonValue::Range range{-extent, extent};
    auto size = value.vec3("size", range, problems, fmt::format("{} size", where));
    auto pos = value.vec3("pos", range, problems, fmt::format("{} pos", where));
    if (!size || !pos) return false;
    // The range is symmetric and lets negative sizes through. With an extent of 5, a size of -9 is
    // clamped to -5 and then refused here.
    if (size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f) {
        problems.push_back("a part has a size that is not above 0");
        return false;
    }
    out.sphere = shape == "sphere";
    out.size = *size;
    out.pos = *pos;
    out.color = value.color("color").value_or(engine::Color::white());
    return true;
}
