/*
 * Registers the templates of every theme and holds the code that builds their scene objects. Each
 * theme is read once, at registration, and shared by the closures given to the template store,
 * which do the building from it. Pieces, obstacles and themes find one another by path alone: a
 * piece's obstacle points store the path of an obstacle template, and the theme's StageControl
 * stores the paths of its pieces. The same prefixes must therefore be used where a path is
 * registered and where it is stored.
 */
#include "game/world/layouts/StageThemes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldEnvironment.h"
#include "engine/storage/ResourceStore.h"
#include "framework/logging/Debug.h"
#include "game/world/EnemyPoint.h"
#include "game/world/StageControl.h"
#include "game/world/StageTheme.h"

namespace {

using engine::SceneObject;

constexpr const char* kStageFolder = "Prefabs/Stage/";
constexpr const char* kThemeFolder = "Themes/";
// The world draw sorts whole triangles (far to near), so flat pieces never overlap and the
// strip, where the runner and the obstacles stand close to the camera, is cut into short tiles:
// a long ground triangle would sort in front of what stands on it. The draw itself cuts large
// faces into cells of a few metres, which is enough for the ground beside the track.
constexpr float kGroundTile = 30.0f;
constexpr float kStripTile = 1.0f;  // where obstacles and the runner stand
constexpr float kEdgeTile = 1.5f;   // the thin edges, with props just beyond them
constexpr float kStripeWidth = 0.16f;

// Adds one flat quad as a component of `parent`, placed by its centre in the parent's space, so
// tiles need no objects of their own.
void groundQuad(SceneObject* parent, float x0, float x1, float z0, float z1, float y, engine::Color color) {
    // Callers pass empty rectangles on purpose, for example edges of width 0 or ground no wider
    // than the track; they add no mesh.
    if (x1 - x0 <= 1e-4f || z1 - z0 <= 1e-4f) return;
    auto* mesh = parent->addComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Quad;
    mesh->groundQuad = true;
    mesh->size = glm::vec3(x1 - x0, 0.0f, z1 - z0);
    mesh->center = glm::vec3((x0 + x1) / 2.0f, y, (z0 + z1) / 2.0f);
    mesh->color = color;
}

// Tiles the rectangle x0..x1 by z0..z1 with quads of about `tile` on a side.
void tiledQuads(SceneObject* parent, float x0, float x1, float z0, float z1, float tile, engine::Color color) {
    // The small subtraction absorbs rounding: a quotient of 20.00001 gives 20 tiles, not 21. With
    // the default theme a lane surface runs from 0.08 to 1.7, so 1.62 / 1 gives 2 columns of 0.81,
    // and over 30 m 30 rows. An empty extent still counts as one tile, which groundQuad then
    // drops.
    int nx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / tile - 1e-3f)));
    int nz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / tile - 1e-3f)));
    // Borders are computed from the index, not summed up. Neighbouring tiles evaluate the same
    // expression for their common border and so meet without a gap or an overlap.
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k)
            groundQuad(parent, x0 + (x1 - x0) * i / nx, x0 + (x1 - x0) * (i + 1) / nx, z0 + (z1 - z0) * k / nz,
                       z0 + (z1 - z0) * (k + 1) / nz, 0.0f, color);
}

// One renderer per part, all on `object`, with part positions relative to it. No collider is added
// here.
void addParts(SceneObject* object, const std::vector<ShapePart>& parts) {
    for (const ShapePart& part : parts) {
        auto* mesh = object->addComponent<engine::MeshRenderer>();
        mesh->shape = part.sphere ? engine::MeshShape::Sphere : engine::MeshShape::Box;
        mesh->size = part.size;
        mesh->center = part.pos;
        mesh->color = part.color;
    }
}

// Builds in the piece's own space: x 0 is the middle of the track and z runs from 0 to L.
void buildGround(SceneObject* piece, const StageTheme& t) {
    const float L = t.pieceLength;
    const float half = t.trackWidth / 2.0f;
    // Never narrower than the track. A ground width of 0 on a track 4 wide gives 2, which empties
    // both side areas and leaves the floor as wide as the strip.
    const float groundHalf = std::max(t.groundWidth / 2.0f, half);
    SceneObject* ground = SceneObject::create("Ground", piece);
    tiledQuads(ground, -groundHalf, -half, 0.0f, L, kGroundTile, t.groundColor);
    tiledQuads(ground, half, groundHalf, 0.0f, L, kGroundTile, t.groundColor);

    // The strip in columns: edge, lane surface, centre stripe column, lane surface, edge.
    SceneObject* strip = SceneObject::create("Track", piece);
    // The edge may take at most half of each side, so surface and stripe keep some room: on a
    // track 1 wide, half is 0.5 and the edge stops at 0.25.
    const float edge = std::clamp(t.edgeWidth, 0.0f, half / 2.0f);
    const float stripeHalf = std::min(kStripeWidth / 2.0f, half - edge);
    tiledQuads(strip, -half, -half + edge, 0.0f, L, kEdgeTile, t.edgeColor);
    tiledQuads(strip, half - edge, half, 0.0f, L, kEdgeTile, t.edgeColor);
    tiledQuads(strip, -half + edge, -stripeHalf, 0.0f, L, kStripTile, t.trackColor);
    tiledQuads(strip, stripeHalf, half - edge, 0.0f, L, kStripTile, t.trackColor);
    // The stripe column alternates stripe and surface along z.
    const float every = t.stripeEvery > 0.1f ? t.stripeEvery : L;
    // A stripe longer than its period would run into the next one, so it is cut to the period and
    // the column becomes all stripe.
    const float length = std::clamp(t.stripeLength, 0.0f, every);
    // A spacing of 0.1 or less was replaced by the piece length, otherwise z might never advance.
    // With L 30, spacing 6 and length 1.5, stripes start at 0, 6, 12, 18 and 24, each followed by
    // 4.5 m of surface in 5 tiles. The 1e-3 keeps rounding from starting a sliver at the far end.
    for (float z = 0.0f; z < L - 1e-3f; z += every) {
        // The last period may be cut off by the end of the piece: with L 20 and spacing 6 it
        // starts at 18, with stripe to 19.5 and surface to 20.
        float stripeEnd = std::min(z + length, L);
        groundQuad(strip, -stripeHalf, stripeHalf, z, stripeEnd, 0.0f, t.stripeColor);
        tiledQuads(strip, -stripeHalf, stripeHalf, stripeEnd, std::min(z + every, L), kStripTile, t.trackColor);
    }

    // The floor the runner stands on: the whole piece, its top at y = 0.
    auto* floor = piece->addComponent<engine::BoxCollider>();
    // One unit thick and centred at -0.5, so it spans y -1 to 0. It is as wide as the ground, not
    // just the strip.
    floor->center = glm::vec3(0.0f, -0.5f, L / 2.0f);
    floor->size = glm::vec3(groundHalf * 2.0f, 1.0f, L);
}

// Null when the resource is missing or its text is not a theme object; both cases are logged. The
// result is shared because several template closures keep it after registration has returned.
std::shared_ptr<const StageTheme> loadTheme(const std::string& name, const engine::ResourceStore& resources) {
    std::string path = kThemeFolder + name;
    auto text = resources.readText(path);
    if (!text) {
        Debug::LogError(fmt::format("resource file not exist : {}", path));
        return nullptr;
    }
    std::vector<std::string> problems;
    auto theme = StageTheme::parse(*text, problems);
    // Logged before the null check, so the reason for a failed parse is reported too.
    for (const auto& problem : problems) Debug::LogWarning(fmt::format("{} : {}", path, problem));
    if (!theme) return nullptr;
    return std::make_shared<const StageTheme>(std::move(*theme));
}

}  // namespace

// StageManager draws an index into a list made in this order, so reordering the names changes
// which theme a given draw selects. A new name needs its text under the theme folder.
const std::vector<std::string>& stageThemeNames() {
    static const std::vector<std::string> names = {"meadow", "city", "snow"};
    return names;
}

// Registration and StageManager's default list both take the path from here, which keeps them in
// agreement.
std::string stageThemeTemplate(const std::string& name) { return kStageFolder + name; }

// An index past the last piece gives bare ground with its floor and no props or points.
void buildStagePiece(SceneObject& root, const StageTheme& theme, std::size_t index, const std::string& obstaclePrefix) {
    buildGround(&root, theme);
    if (index >= theme.pieces.size()) return;
    const ThemePiece& layout = theme.pieces[index];
    SceneObject* props = SceneObject::create("Props", &root);
    for (const ThemePlacement& placement : layout.props) {
        // `parse` has already dropped unknown kinds; this covers a theme that was filled in some
        // other way.
        const ThemeKind* kind = theme.prop(placement.kind);
        if (!kind) continue;
        // Each prop gets an object of its own, so its transform carries the placement while the
        // parts keep their positions relative to the kind.
        SceneObject* prop = SceneObject::create(placement.kind, props);
        prop->transform().localPosition = glm::vec3(placement.x, 0.0f, placement.z);
        addParts(prop, kind->parts);
    }
    for (const ThemePlacement& placement : layout.obstacles) {
        SceneObject* point = SceneObject::create("EnemyPoint", &root);
        point->transform().localPosition = glm::vec3(placement.x, 0.0f, placement.z);
        // Only the path of the obstacle is stored; no obstacle is built here. It has to equal the
        // path registered for the kind. StageManager empties this string to take an obstacle off
        // the piece.
        point->addComponent<EnemyPoint>()->prefab = obstaclePrefix + placement.kind;
    }
}

void registerStageThemeTemplates(engine::Templates& templates, const engine::ResourceStore& resources) {
    for (const std::string& name : stageThemeNames()) {
        std::shared_ptr<const StageTheme> theme = loadTheme(name, resources);
        const std::string themePath = stageThemeTemplate(name);
        std::vector<std::string> pieces;
        if (theme) {
            const std::string obstaclePrefix = themePath + "/Obstacle/";
            for (const ThemeKind& kind : theme->obstacles) {
                // The kind is captured by value, as the closure outlives this loop's reference.
                templates.add(obstaclePrefix + kind.kind, [theme, kind](SceneObject& root) {
                    root.setTag("Robo");
                    auto* box = root.addComponent<engine::BoxCollider>();
                    // The box comes from the bounds in the theme, not from the parts, so editing
                    // one does not move the other. Bounds 2 high put the centre at y 1 and the box
                    // from 0 to 2.
                    box->size = kind.bounds;
                    box->center = glm::vec3(0.0f, kind.bounds.y / 2.0f, 0.0f);
                    addParts(&root, kind.parts);
                });
            }
            for (std::size_t i = 0; i < theme->pieces.size(); ++i) {
                std::string piecePath = fmt::format("{}/Piece{}", themePath, i);
                // The prefix is a local of this block and is copied into the closure; the shared
                // pointer keeps the theme alive.
                templates.add(piecePath, [theme, i, obstaclePrefix](SceneObject& root) {
                    buildStagePiece(root, *theme, i, obstaclePrefix);
                });
                // Moves the path out, so this must follow the call that registers it.
                pieces.push_back(std::move(piecePath));
            }
        }
        // Comes after the loops because the closure copies `pieces` as it is now. It is registered
        // even when the theme failed to load: its path is still in StageManager's list and then
        // yields a StageControl without pieces.
        templates.add(themePath, [theme, pieces](SceneObject& root) {
            auto* control = root.addComponent<StageControl>();
            control->m_arrayStagePrefab = pieces;
            if (!theme) return;
            // StageManager uses this for the piece at the start line: with 12, points at z below
            // 12 lose their obstacle and one at exactly 12 keeps it.
            control->m_fStartClear = theme->startClear;
            auto* env = root.addComponent<engine::WorldEnvironment>();
            env->skyTop = theme->skyTop;
            env->skyHorizon = theme->skyHorizon;
            env->fogColor = theme->fogColor;
            env->fogStart = theme->fogStart;
            env->fogEnd = theme->fogEnd;
            env->sunDirection = theme->sunDirection;
            env->sunColor = theme->sunColor;
            env->ambientColor = theme->ambientColor;
        });
    }
}
