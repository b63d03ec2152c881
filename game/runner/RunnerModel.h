#pragma once
// A runner model as read from "Prefabs/Runner/<name>": boxes and spheres around the feet,
// limbs with joints to swing about, and extras that follow a limb.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "game/world/ShapePart.h"

struct RunnerPart {
    std::string name;
    ShapePart shape;
    std::optional<glm::vec3> pivot;  // joint of a limb (model space)
    std::string attach;              // the limb whose swing this part follows
};

struct RunnerModel {
    std::string name;
    engine::Color mainColor = engine::Color::white();
    float height = 1.6f;
    std::vector<RunnerPart> parts;

    const RunnerPart* part(std::string_view name) const;

    // Null for text that is not a model object. Unreadable parts, repeated names and attachments
    // to a part without a joint are left out or detached, and described in `problems`.
    static std::optional<RunnerModel> parse(std::string_view text, std::vector<std::string>& problems);
};
