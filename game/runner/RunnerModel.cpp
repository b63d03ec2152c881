/*
 * Turns the JSON text of a runner model into parts, keeping what can be read and noting the rest
 * in `problems`. It works in two passes: the first collects parts with unique names, the second
 * checks attachments, which may name a part listed later. Only text that yields no JSON object
 * gives no model at all.
 */
#include "game/runner/RunnerModel.h"

#include <set>

#include <fmt/format.h>

#include "engine/storage/JsonValue.h"

namespace {

// The shipped models are 1.4 to 1.9 m tall with up to 16 parts within 2 m of the feet.
constexpr JsonValue::Range kHeight{0.5f, 4.0f};
constexpr std::size_t kMaxParts = 64;
constexpr float kPartExtent = 10.0f;

}  // namespace

// The result points into `parts`, so it is valid only until that vector is changed.
const RunnerPart* RunnerModel::part(std::string_view name) const {
    for (const auto& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<RunnerModel> RunnerModel::parse(std::string_view text, std::vector<std::string>& problems) {
    auto doc = JsonValue::parseObject(text, problems);
    if (!doc) return std::nullopt;
    RunnerModel model;
    model.name = doc->string("name");
    model.mainColor = doc->color("main_color").value_or(model.mainColor);
    model.height = doc->number("height", model.height, kHeight, problems);
    std::set<std::string> names;
    if (const JsonValue* parts = doc->get("parts"))
        for (const JsonValue& item : parts->items(kMaxParts, "parts", problems)) {
            RunnerPart part;
            part.name = item.string("part");
            // A part whose shape cannot be read is dropped before its name is recorded, so a later
            // part may still use that name.
            if (!ShapePart::read(item, part.shape, problems, kPartExtent, part.name)) continue;
            if (part.name.empty() || !names.insert(part.name).second) {
                problems.push_back(fmt::format("part name '{}' is empty or repeated", part.name));
                continue;
            }
            part.pivot = item.vec3("pivot", JsonValue::Range{-kPartExtent, kPartExtent}, problems,
                                   fmt::format("{} pivot", part.name));
            part.attach = item.string("attach");
            model.parts.push_back(std::move(part));
        }
    // An attachment follows its limb's joint; to a limb without one it just stands still.
    for (auto& p : model.parts) {
        if (p.attach.empty()) continue;
        const RunnerPart* limb = model.part(p.attach);
        // A part attached to itself is detached too, even when it has a pivot.
        if (!limb || !limb->pivot || limb->name == p.name) {
            problems.push_back(fmt::format("part {} is attached to {}, which has no joint", p.name, p.attach));
            p.attach.clear();
        }
    }
    if (model.parts.empty()) problems.push_back("no parts");
    return model;
}
