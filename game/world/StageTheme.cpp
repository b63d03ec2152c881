#include "game/world/StageTheme.h"

#include <cmath>

#include <fmt/format.h>

#include "game/world/JsonValue.h"

namespace {

void readKinds(const JsonValue* list, std::vector<ThemeKind>& out, std::vector<std::string>& problems) {
    if (!list) return;
    for (const JsonValue& item : list->items()) {
        ThemeKind kind;
        kind.kind = item.string("kind");
        if (kind.kind.empty()) {
            problems.push_back("a kind without a name");
            continue;
        }
        if (auto b = item.vec3("bounds")) kind.bounds = *b;
        if (const JsonValue* parts = item.get("parts"))
            for (const JsonValue& p : parts->items()) {
                ShapePart part;
                if (ShapePart::read(p, part, problems)) kind.parts.push_back(part);
            }
        out.push_back(std::move(kind));
    }
}

const ThemeKind* findKind(const std::vector<ThemeKind>& kinds, std::string_view name) {
    for (const auto& k : kinds)
        if (k.kind == name) return &k;
    return nullptr;
}

}  // namespace

const ThemeKind* StageTheme::prop(std::string_view kind) const { return findKind(props, kind); }
const ThemeKind* StageTheme::obstacle(std::string_view kind) const { return findKind(obstacles, kind); }

std::optional<StageTheme> StageTheme::parse(std::string_view text, std::vector<std::string>& problems) {
    auto doc = JsonValue::parseObject(text, problems);
    if (!doc) return std::nullopt;
    StageTheme t;
    t.name = doc->string("name");
    t.pieceLength = doc->number("piece_length", t.pieceLength);
    if (!(t.pieceLength > 0.0f)) {
        problems.push_back("piece_length must be above 0");
        t.pieceLength = 30.0f;
    }
    if (const JsonValue* sky = doc->get("sky")) {
        t.skyTop = sky->color("top").value_or(t.skyTop);
        t.skyHorizon = sky->color("horizon").value_or(t.skyHorizon);
    }
    if (const JsonValue* fog = doc->get("fog")) {
        t.fogColor = fog->color("color").value_or(t.fogColor);
        t.fogStart = fog->number("start", t.fogStart);
        t.fogEnd = fog->number("end", t.fogEnd);
    }
    if (const JsonValue* light = doc->get("light")) {
        t.sunColor = light->color("sun").value_or(t.sunColor);
        t.ambientColor = light->color("ambient").value_or(t.ambientColor);
        if (auto d = light->vec3("direction"); d && glm::length(*d) > 0.0f) t.sunDirection = *d;
    }
    if (const JsonValue* ground = doc->get("ground")) {
        t.groundColor = ground->color("color").value_or(t.groundColor);
        t.groundWidth = ground->number("width", t.groundWidth);
    }
    if (const JsonValue* track = doc->get("track")) {
        t.trackColor = track->color("color").value_or(t.trackColor);
        t.trackWidth = track->number("width", t.trackWidth);
        t.edgeColor = track->color("edge_color").value_or(t.edgeColor);
        t.edgeWidth = track->number("edge_width", t.edgeWidth);
        t.stripeColor = track->color("stripe_color").value_or(t.stripeColor);
        t.stripeEvery = track->number("stripe_every", t.stripeEvery);
        t.stripeLength = track->number("stripe_length", t.stripeLength);
    }
    readKinds(doc->get("props"), t.props, problems);
    readKinds(doc->get("obstacles"), t.obstacles, problems);

    const float half = t.trackWidth / 2.0f;
    auto readPlacements = [&](const JsonValue* list, bool obstacle, std::vector<ThemePlacement>& out) {
        if (!list) return;
        for (const JsonValue& item : list->items()) {
            ThemePlacement p{item.string("kind"), item.number("x", 0.0f), item.number("z", 0.0f)};
            bool known = obstacle ? t.obstacle(p.kind) != nullptr : t.prop(p.kind) != nullptr;
            if (!known) {
                problems.push_back(fmt::format("unknown kind {}", p.kind));
                continue;
            }
            // A prop on the strip would block every lane; an obstacle off it can never be hit.
            bool onStrip = std::fabs(p.x) < half;
            if (obstacle != onStrip) {
                problems.push_back(fmt::format("{} at x {} is on the wrong side of the track edge", p.kind, p.x));
                continue;
            }
            if (p.z < 0.0f || p.z > t.pieceLength) {
                problems.push_back(fmt::format("{} at z {} lies outside its piece", p.kind, p.z));
                continue;
            }
            out.push_back(std::move(p));
        }
    };
    if (const JsonValue* pieces = doc->get("pieces"))
        for (const JsonValue& item : pieces->items()) {
            ThemePiece piece;
            readPlacements(item.get("props"), false, piece.props);
            readPlacements(item.get("obstacles"), true, piece.obstacles);
            t.pieces.push_back(std::move(piece));
        }
    if (t.pieces.empty()) problems.push_back("no pieces");
    return t;
}
