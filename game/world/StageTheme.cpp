/*
 * Turns the JSON text of a theme into a StageTheme in a single pass, with range limits that bound
 * how much there is to lay out later. Scalars and kinds are read before the pieces, because each
 * placement is checked against the track width, the piece length and the kinds already stored. A
 * bad entry costs only itself: it is left out or replaced by a default, and the caller's problem
 * list says why. Only text that does not parse to an object yields no theme.
 */
#include "game/world/StageTheme.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/storage/JsonValue.h"

namespace {

using Range = JsonValue::Range;

// The shipped themes stay well inside these: pieces of 30 m, a strip of 4 to 5 m on 80 m of
// ground, a dozen kinds of up to 17 parts and 15 m, a few pieces of up to 10 placements. Beyond
// them a file would only cost time and memory to lay out.
constexpr Range kPieceLength{1.0f, 120.0f};
// Zero is allowed: buildGround then widens the ground to the track, so no ground is drawn beside
// it but the floor still covers the strip.
constexpr Range kGroundWidth{0.0f, 400.0f};
constexpr Range kTrackWidth{1.0f, 20.0f};
// Zero is allowed here too. An edge width of 0 leaves the edges out, and a stripe spacing of 0
// gives one stripe period per piece.
constexpr Range kTrackDetail{0.0f, 100.0f};  // edge width, stripe spacing and length
constexpr Range kFog{0.0f, 10000.0f};
constexpr Range kDirection{-100.0f, 100.0f};
// The lower limit stays above zero because the bounds become the size of an obstacle's collider,
// which must have a volume.
constexpr Range kBounds{0.01f, 100.0f};
constexpr float kPartExtent = 100.0f;
// Reaches as far to each side as the widest ground allowed, 400 / 2 = 200.
constexpr Range kPlacementX{-200.0f, 200.0f};
constexpr std::size_t kMaxKinds = 64;
constexpr std::size_t kMaxParts = 64;
constexpr std::size_t kMaxPieces = 32;
constexpr std::size_t kMaxPlacements = 64;

// Appends the readable kinds of `list` to `out`; an absent list adds nothing. A part that cannot
// be read is dropped alone, so its kind stays with the remaining parts, possibly with none.
void readKinds(const JsonValue* list, const char* field, std::vector<ThemeKind>& out, std::vector<std::string>& problems) {
    if (!list) return;
    for (const JsonValue& item : list->items(kMaxKinds, field, problems)) {
        ThemeKind kind;
        kind.kind = item.string("kind");
        // Placements refer to a kind by name, so a nameless one could not be placed.
        if (kind.kind.empty()) {
            problems.push_back("a kind without a name");
            continue;
        }
        // Without a usable vector the bounds keep their default of 1 on each axis; they are not
        // computed from the parts.
        if (auto b = item.vec3("bounds", kBounds, problems, fmt::format("{} bounds", kind.kind))) kind.bounds = *b;
        if (const JsonValue* parts = item.get("parts"))
            for (const JsonValue& p : parts->items(kMaxParts, fmt::format("{} parts", kind.kind), problems)) {
                ShapePart part;
                if (ShapePart::read(p, part, problems, kPartExtent, kind.kind)) kind.parts.push_back(part);
            }
        out.push_back(std::move(kind));
    }
}

// The first match wins, so of two kinds with the same name in one list the later is not found. The
// result points into `kinds` and is valid only while that vector is unchanged.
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
    // Must come before start_clear and the pieces, which are both checked against it.
    t.pieceLength = doc->number("piece_length", t.pieceLength, kPieceLength, problems);
    // Only the piece laid at the start line can be kept clear: the pieces after it are pooled
    // and come back later with the obstacles they had.
    t.startClear = doc->number("start_clear", t.startClear, Range{0.0f, kPieceLength.hi}, problems);
    // The range above admits up to the longest piece allowed, so the actual length is compared
    // here: with pieces of 30, a start_clear of 45 is reported and becomes 30.
    if (t.startClear > t.pieceLength) {
        problems.push_back(fmt::format("start_clear {:g} is longer than a piece; {:g} used", t.startClear, t.pieceLength));
        t.startClear = t.pieceLength;
    }
    if (const JsonValue* sky = doc->get("sky")) {
        // Colours take no problem list: one that yields no value keeps the default without an
        // entry in `problems`.
        t.skyTop = sky->color("top").value_or(t.skyTop);
        t.skyHorizon = sky->color("horizon").value_or(t.skyHorizon);
    }
    if (const JsonValue* fog = doc->get("fog")) {
        t.fogColor = fog->color("color").value_or(t.fogColor);
        t.fogStart = fog->number("start", t.fogStart, kFog, problems, "fog.start");
        t.fogEnd = fog->number("end", t.fogEnd, kFog, problems, "fog.end");
    }
    if (const JsonValue* light = doc->get("light")) {
        t.sunColor = light->color("sun").value_or(t.sunColor);
        t.ambientColor = light->color("ambient").value_or(t.ambientColor);
        // A zero vector points nowhere, so the default direction stays.
        if (auto d = light->vec3("direction", kDirection, problems, "light.direction"); d && glm::length(*d) > 0.0f)
            t.sunDirection = *d;
    }
    if (const JsonValue* ground = doc->get("ground")) {
        t.groundColor = ground->color("color").value_or(t.groundColor);
        t.groundWidth = ground->number("width", t.groundWidth, kGroundWidth, problems, "ground.width");
    }
    if (const JsonValue* track = doc->get("track")) {
        t.trackColor = track->color("color").value_or(t.trackColor);
        t.trackWidth = track->number("width", t.trackWidth, kTrackWidth, problems, "track.width");
        t.edgeColor = track->color("edge_color").value_or(t.edgeColor);
        t.edgeWidth = track->number("edge_width", t.edgeWidth, kTrackDetail, problems, "track.edge_width");
        t.stripeColor = track->color("stripe_color").value_or(t.stripeColor);
        t.stripeEvery = track->number("stripe_every", t.stripeEvery, kTrackDetail, problems, "track.stripe_every");
        t.stripeLength = track->number("stripe_length", t.stripeLength, kTrackDetail, problems, "track.stripe_length");
    }
    // Both catalogues have to be filled before the pieces are read, since a placement of a kind
    // not yet in `t` would be refused as unknown.
    readKinds(doc->get("props"), "props", t.props, problems);
    readKinds(doc->get("obstacles"), "obstacles", t.obstacles, problems);

    const float half = t.trackWidth / 2.0f;
    // Serves both lists of a piece; `obstacle` selects the catalogue and the side of the edge that
    // is allowed. `index` only goes into the messages.
    auto readPlacements = [&](const JsonValue* list, bool obstacle, std::size_t index, std::vector<ThemePlacement>& out) {
        if (!list) return;
        const std::string field = fmt::format("pieces[{}].{}", index, obstacle ? "obstacles" : "props");
        for (const JsonValue& item : list->items(kMaxPlacements, field, problems)) {
            // A z off its piece is refused below.
            ThemePlacement p{item.string("kind"), item.number("x", 0.0f, kPlacementX, problems, field + " x"),
                             item.number("z", 0.0f, Range{-1e6f, 1e6f}, problems, field + " z")};
            // The catalogues are separate: a name defined only under props is unknown to an
            // obstacle placement.
            bool known = obstacle ? t.obstacle(p.kind) != nullptr : t.prop(p.kind) != nullptr;
            if (!known) {
                problems.push_back(fmt::format("unknown kind {}", p.kind));
                continue;
            }
            // A prop on the strip would block every lane; an obstacle off it can never be hit.
            bool onStrip = std::fabs(p.x) < half;
            // Refuses when the two flags differ. On a track 4 wide, half is 2: an obstacle at x
            // 1.5 passes and a prop there is refused, while at x 2.5 it is the reverse. Exactly x
            // 2 counts as off the strip.
            if (obstacle != onStrip) {
                problems.push_back(fmt::format("{} at x {} is on the wrong side of the track edge", p.kind, p.x));
                continue;
            }
            // Both ends belong to the piece, so on a piece of 30 a z of 0 or 30 is accepted.
            if (p.z < 0.0f || p.z > t.pieceLength) {
                problems.push_back(fmt::format("{} at z {} lies outside its piece", p.kind, p.z));
                continue;
            }
            out.push_back(std::move(p));
        }
    };
    if (const JsonValue* pieces = doc->get("pieces"))
        for (const JsonValue& item : pieces->items(kMaxPieces, "pieces", problems)) {
            ThemePiece piece;
            // The piece is not in `t.pieces` yet, so the current size is the index it will get.
            readPlacements(item.get("props"), false, t.pieces.size(), piece.props);
            readPlacements(item.get("obstacles"), true, t.pieces.size(), piece.obstacles);
            // Kept even when every placement was refused: it still makes a piece of bare ground,
            // and the later pieces keep their indices.
            t.pieces.push_back(std::move(piece));
        }
    // Reported but not fatal. The theme still carries its sky, fog and light, but no piece
    // templates are registered for it.
    if (t.pieces.empty()) problems.push_back("no pieces");
    return t;
}
