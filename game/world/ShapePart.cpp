#include "game/world/ShapePart.h"

#include <cmath>

#include <fmt/format.h>

#include "game/world/JsonValue.h"

namespace {

// A part far larger than a stage, or far outside it, only costs drawing time; it is brought into
// range and logged.
constexpr float kMaxSize = 100.0f;
constexpr float kMaxOffset = 1000.0f;

}  // namespace

bool ShapePart::read(const JsonValue& value, ShapePart& out, std::vector<std::string>& problems) {
    if (!value.isObject()) {
        problems.push_back("a part is not an object");
        return false;
    }
    std::string shape = value.string("shape", "box");
    if (shape != "box" && shape != "sphere") {
        problems.push_back("unknown shape " + shape);
        return false;
    }
    auto size = value.vec3("size");
    auto pos = value.vec3("pos");
    if (!size || !pos) {
        problems.push_back("a part needs size and pos as three numbers");
        return false;
    }
    if (size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f) {
        problems.push_back("a part has a size that is not above 0");
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if ((*size)[axis] > kMaxSize) {
            problems.push_back(fmt::format("a part size {} is above {}; {} is used", (*size)[axis], kMaxSize, kMaxSize));
            (*size)[axis] = kMaxSize;
        }
        if (!(std::abs((*pos)[axis]) <= kMaxOffset)) {
            const float kept = (*pos)[axis] > 0.0f ? kMaxOffset : -kMaxOffset;
            problems.push_back(fmt::format("a part position {} is beyond {}; {} is used", (*pos)[axis], kMaxOffset, kept));
            (*pos)[axis] = kept;
        }
    }
    out.sphere = shape == "sphere";
    out.size = *size;
    out.pos = *pos;
    out.color = value.color("color").value_or(engine::Color::white());
    return true;
}
