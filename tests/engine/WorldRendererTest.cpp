// The world through a perspective camera: where points land, which faces are drawn and in what
// order, the sky, the fog, and the SDL software path of the triangle drawing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Images.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldEnvironment.h"
#include "engine/render/WorldRenderer.h"
#include "engine/testing/Harness.h"

using engine::Camera;
using engine::Color;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vertex2D;
using engine::WorldEnvironment;
using engine::WorldRenderer;
using engine::testing::Harness;

namespace {

// The expected positions below are worked out for this size; its centre is (360, 640).
constexpr int kWidth = 720, kHeight = 1280;

// Keeps every triangle list and filled rectangle in drawing order.
class GeometryRecorder final : public engine::Renderer {
public:
    struct Call {
        engine::Texture* texture;
        // A copy, because the array passed to drawGeometry belongs to the caller.
        std::vector<Vertex2D> vertices;
    };
    struct Fill {
        engine::Rect rect;
        Color color;
    };
    // This size is what the world is projected onto when it is drawn into the recorder.
    int outputWidth() const override { return kWidth; }
    int outputHeight() const override { return kHeight; }
    void clear(Color) override {}
    void fillRect(const engine::Rect& r, Color c) override {
        fills.push_back({r, c});
        // The overrides that record also keep the counters inherited from Renderer going.
        ++m_drawCalls;
    }
    void drawTexture(engine::Texture&, const engine::Rect&, const engine::Rect&, Color) override {}
    void setClip(const engine::Rect*) override {}
    void drawGeometry(engine::Texture* texture, const Vertex2D* v, int count) override {
        calls.push_back({texture, std::vector<Vertex2D>(v, v + count)});
        countGeometry(count);
    }
    // Every world vertex in drawing order.
    std::vector<Vertex2D> world() const {
        // Joins the calls together, so a test can look at the order of the vertices without
        // depending on how they were split into batches.
        std::vector<Vertex2D> out;
        for (const Call& c : calls) out.insert(out.end(), c.vertices.begin(), c.vertices.end());
        return out;
    }
    std::vector<Call> calls;
    std::vector<Fill> fills;  // the sky or the background
};

// Without arguments the camera sits at the origin and looks along +z. glm::quat takes w first, so
// (1, 0, 0, 0) is no rotation.
Camera* makeCamera(glm::vec3 position = glm::vec3(0.0f), glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    SceneObject* o = SceneObject::create("Camera");
    o->transform().localPosition = position;
    o->transform().localRotation = rotation;
    auto* camera = o->addComponent<Camera>();
    camera->perspective = true;
    return camera;
}

// The position is the centre of the box, so its front face lies half its depth nearer to the
// camera.
MeshRenderer* makeBox(const char* name, glm::vec3 position, Color color, glm::vec3 size = glm::vec3(1.0f)) {
    SceneObject* o = SceneObject::create(name);
    o->transform().localPosition = position;
    auto* mesh = o->addComponent<MeshRenderer>();
    mesh->shape = MeshShape::Box;
    mesh->size = size;
    mesh->color = color;
    // Unlit, so that without fog the vertices carry exactly the colour given here and tests can
    // tell boxes apart by it.
    mesh->unlit = true;
    return mesh;
}

// Compares each channel, alpha included. A NaN in any of them makes the result false.
bool near(Color a, Color b, float tolerance = 1e-3f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance &&
           std::abs(a.a - b.a) < tolerance;
}

// Positive yaw turns the view from +z towards +x, and positive pitch tips it downwards.
glm::quat yawDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat pitchDownDegrees(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

}  // namespace

TEST(WorldProjectionTest, PointsLandWhereTheLeftHandedAxesSay) {
    Harness h;
    Camera* camera = makeCamera();
    camera->fieldOfView = 90.0f;  // focal length = half the height: 640 pixels
    struct Case {
        const char* what;
        glm::vec3 world;
        // Empty when the point has no place on the screen.
        std::optional<glm::vec2> screen;
    };
    // A point lands at 360 + 640 * x / z and 640 - 640 * y / z. For {5, 5, 20} both offsets are
    // 640 * 5 / 20 = 160.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, glm::vec2(360, 640)},
        {"right", {5, 0, 10}, glm::vec2(360 + 320, 640)},
        {"left", {-5, 0, 10}, glm::vec2(360 - 320, 640)},
        {"up is towards the top of the screen", {0, 5, 10}, glm::vec2(360, 640 - 320)},
        {"down", {0, -5, 10}, glm::vec2(360, 640 + 320)},
        {"twice as far, half as far from the centre", {5, 5, 20}, glm::vec2(360 + 160, 640 - 160)},
        {"behind the camera", {0, 0, -10}, std::nullopt},
        {"behind and off to the side", {3, 2, -1}, std::nullopt},
        {"nearer than the near clip", {0, 0, 0.1f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = camera->worldToScreen(c.world, kWidth, kHeight);
        // Checked before either value is read; after this, an empty p means an empty expectation
        // too.
        ASSERT_EQ(p.has_value(), c.screen.has_value());
        if (!p) continue;
        EXPECT_NEAR(p->x, c.screen->x, 1e-3f);
        EXPECT_NEAR(p->y, c.screen->y, 1e-3f);
        // The third component is the depth along the view axis and not the distance: 20 for {5, 5,
        // 20}, whose distance is about 21.2.
        EXPECT_NEAR(p->z, c.world.z, 1e-4f);
    }
}

TEST(WorldProjectionTest, TheCameraObjectsPlacementTurnsTheView) {
    Harness h;
    struct Case {
        const char* what;
        glm::vec3 cameraPosition;
        glm::quat rotation;
        glm::vec3 scale;
        glm::vec3 world;
        // With a 90 degree field of view the focal length is 640 pixels. Turned to +x, the point
        // {10, 0, 5} is 10 deep and 5 to the left: 360 - 640 * 5 / 10 = 40.
        glm::vec2 screen;
    };
    const Case cases[] = {
        {"moved along z", {0, 0, 50}, glm::quat(1, 0, 0, 0), glm::vec3(1), {0, 0, 60}, {360, 640}},
        {"turned to look along +x", {0, 0, 0}, yawDegrees(90), glm::vec3(1), {10, 0, 0}, {360, 640}},
        {"turned to +x: +z is on its left", {0, 0, 0}, yawDegrees(90), glm::vec3(1), {10, 0, 5}, {40, 640}},
        {"pitched down: a point below lies ahead", {0, 10, 0}, pitchDownDegrees(45), glm::vec3(1), {0, 0, 10}, {360, 640}},
        {"its scale does not stretch the view", {0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(3, 0.5f, 2), {5, 5, 10},
         {680, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = makeCamera(c.cameraPosition, c.rotation);
        camera->fieldOfView = 90.0f;
        // The scaled case expects the same (680, 320) that an unscaled camera gives for {5, 5,
        // 10}.
        camera->sceneObject()->transform().localScale = c.scale;
        auto p = camera->worldToScreen(c.world, kWidth, kHeight);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, c.screen.x, 1e-2f);
        EXPECT_NEAR(p->y, c.screen.y, 1e-2f);
        // All cases share one harness, so each camera has to go before the next one is made.
        camera->sceneObject()->destroyImmediate();
    }
}

TEST(WorldProjectionTest, AViewportPlacesTheViewInsideItsRectangle) {
    Harness h;
    Camera* camera = makeCamera();
    // Given in fractions of the screen with y counted from the bottom. It covers pixels 360 to 720
    // across and 640 to 1280 down, so its centre is (540, 960).
    camera->viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
    auto p = camera->worldToScreen({0, 0, 10}, kWidth, kHeight);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->x, 540.0f, 1e-3f);
    EXPECT_NEAR(p->y, 960.0f, 1e-3f);
}

TEST(WorldRendererTest, ANearBoxIsDrawnOverAFarOneWhateverTheirCreationOrder) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Both creation orders, so that drawing in creation order would fail one of the passes.
    for (bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far box made first" : "near box made first");
        Harness h;
        makeCamera();
        if (farFirst) makeBox("Far", {0, 0, 20}, blue, glm::vec3(4));
        makeBox("Near", {0, 0, 6}, red);
        if (!farFirst) makeBox("Far", {0, 0, 20}, blue, glm::vec3(4));
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        std::vector<Vertex2D> v = r.world();
        ASSERT_FALSE(v.empty());
        // Comparing the last blue vertex with the first red one demands that the whole far box
        // comes before any of the near one.
        int lastBlue = -1, firstRed = -1;
        for (int i = 0; i < static_cast<int>(v.size()); ++i) {
            if (near(v[i].color, blue)) lastBlue = i;
            if (near(v[i].color, red) && firstRed < 0) firstRed = i;
        }
        // If the far box were not drawn at all, lastBlue would still be -1 and pass the comparison
        // below, so both must be found first.
        ASSERT_GE(lastBlue, 0);
        ASSERT_GE(firstRed, 0);
        EXPECT_LT(lastBlue, firstRed);
    }
}

// Depths from under one unit to far beyond it, and two faces at one depth: those keep the
// order they were made in, so the later is drawn on top.
TEST(WorldRendererTest, FacesAreDrawnFarToNearAndFacesAtOneDepthInTheirOrder) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, blue{0, 0, 1, 1};
    Harness h;
    makeCamera();
    auto quad = [](const char* name, float z, float side, Color color) {
        MeshRenderer* mesh = makeBox(name, {0, 0, z}, color, glm::vec3(side, side, 0));
        mesh->shape = MeshShape::Quad;
        mesh->groundQuad = false;  // facing the camera
    };
    // Made from near to far, the reverse of the drawing order wanted, except for the two at depth
    // 3.
    quad("Near", 0.6f, 0.2f, red);
    quad("First", 3.0f, 1.0f, green);
    quad("Second", 3.0f, 1.0f, yellow);
    quad("Far", 150.0f, 40.0f, blue);
    GeometryRecorder r;
    WorldRenderer::shared().draw(r);
    // One entry for each run of a colour. Quads whose triangles were mixed with each other's would
    // give more than four entries.
    std::vector<Color> order;
    for (const Vertex2D& v : r.world())
        if (order.empty() || !near(order.back(), v.color)) order.push_back(v.color);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_TRUE(near(order[0], blue));
    EXPECT_TRUE(near(order[1], green));
    EXPECT_TRUE(near(order[2], yellow));
    EXPECT_TRUE(near(order[3], red));
}

TEST(WorldRendererTest, OnlyTheFacesTurnedTowardsTheCameraAreDrawn) {
    struct Case {
        const char* what;
        glm::vec3 position;
        std::size_t triangles;  // two per visible face
    };
    // The box at {3, 3, 10} spans 2.5 to 3.5 in x and y, so from the origin its left and bottom
    // sides are visible as well as the front: three faces, six triangles.
    const Case cases[] = {
        {"straight ahead: the front face", {0, 0, 10}, 2},
        {"up and to the right: front, left and bottom", {3, 3, 10}, 6},
        {"down to the left: front, right and top", {-3, -3, 10}, 6},
        {"behind the camera: nothing", {0, 0, -10}, 0},
        {"beyond the far clip: nothing", {0, 0, 500}, 0},
        {"off the screen to the side: nothing", {300, 0, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        makeCamera();
        makeBox("Box", c.position, Color::white());
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        EXPECT_EQ(r.world().size(), c.triangles * 3);
        // The renderer's own count must match what actually reached the recorder.
        EXPECT_EQ(WorldRenderer::shared().lastStats().triangles, c.triangles);
    }
}

TEST(WorldRendererTest, AGroundQuadReachingBehindTheCameraIsCutAtTheNearPlaneNotDropped) {
    Harness h;
    // Above the ground, so that its upper side is the one seen.
    makeCamera({0, 1.5f, 0});
    SceneObject* ground = SceneObject::create("Ground");
    ground->transform().localPosition = {0, 0, 5};
    auto* mesh = ground->addComponent<MeshRenderer>();
    mesh->shape = MeshShape::Quad;
    mesh->size = {4, 1, 30};  // from z = -10 to z = 20
    mesh->unlit = true;
    GeometryRecorder r;
    WorldRenderer::shared().draw(r);
    std::vector<Vertex2D> v = r.world();
    ASSERT_FALSE(v.empty());
    float lowest = 0;
    for (const Vertex2D& p : v) {
        // A corner at or behind the camera cannot be projected: dividing by a depth of zero gives
        // no finite position, and a negative one would mirror the point.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // Screen y grows downwards, so the largest value is the lowest point.
        lowest = std::max(lowest, p.y);
    }
    // The cut edge lies at the near plane, far below the bottom of the screen.
    EXPECT_GT(lowest, kHeight);
}

TEST(WorldRendererTest, SeenFromBelowAGroundQuadIsABackFace) {
    Harness h;
    // The camera looks level from below the quad, which faces up, so only its underside is in
    // view.
    makeCamera({0, -2, 0});
    SceneObject* ground = SceneObject::create("Ground");
    ground->transform().localPosition = {0, 0, 10};
    ground->addComponent<MeshRenderer>()->shape = MeshShape::Quad;
    GeometryRecorder r;
    WorldRenderer::shared().draw(r);
    EXPECT_TRUE(r.world().empty());
}

TEST(WorldRendererTest, FogIsLinearBetweenItsStartAndEnd) {
    Harness h;
    auto* env = SceneObject::create("Env")->addComponent<WorldEnvironment>();
    env->fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    env->fogStart = 10;
    env->fogEnd = 20;
    const Color white = Color::white();
    struct Case {
        float distance;
        float grey;
    };
    // Distance 15 is halfway from 10 to 20, so white moves halfway to the 0.5 grey: 0.75. Nearer
    // than the start nothing changes, and past the end the colour stays at the fog's.
    const Case cases[] = {{0, 1.0f}, {10, 1.0f}, {15, 0.75f}, {20, 0.5f}, {80, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Color out = WorldRenderer::fog(white, c.distance, env);
        EXPECT_TRUE(near(out, {c.grey, c.grey, c.grey, 1.0f})) << out.r;
    }
    // No environment, no fog; a fog that starts and ends together is a wall.
    EXPECT_TRUE(near(WorldRenderer::fog(white, 1000, nullptr), white));
    // With both ends at 10 the linear formula would divide by zero, so just before and exactly at
    // the wall are checked.
    env->fogEnd = 10;
    EXPECT_TRUE(near(WorldRenderer::fog(white, 9.9f, env), white));
    EXPECT_TRUE(near(WorldRenderer::fog(white, 10.0f, env), env->fogColor));
}

TEST(WorldRendererTest, ABoxAtTheFogEndIsDrawnInTheFogColour) {
    Harness h;
    auto* env = SceneObject::create("Env")->addComponent<WorldEnvironment>();
    env->fogColor = {0.2f, 0.4f, 0.6f, 1.0f};
    env->fogStart = 5;
    env->fogEnd = 30;
    makeCamera();
    // The box is one unit deep, so the centre at 30.5 puts the front face at 30.
    makeBox("Far", {0, 0, 30.5f}, Color{1, 0, 0, 1});  // its front face at the fog end
    GeometryRecorder r;
    WorldRenderer::shared().draw(r);
    std::vector<Vertex2D> v = r.world();
    ASSERT_FALSE(v.empty());
    // Seen straight ahead only the front face is drawn, and none of its corners is nearer than the
    // fog end. No trace of the box's red may remain.
    for (const Vertex2D& p : v) EXPECT_TRUE(near(p.color, env->fogColor)) << p.color.r << " " << p.color.g;
}

TEST(WorldRendererTest, TheSunLightsTheFacesItShinesOn) {
    Harness h;
    auto* env = SceneObject::create("Env")->addComponent<WorldEnvironment>();
    // The direction the light travels: straight down, so it falls on faces whose normal points up.
    env->sunDirection = {0, -1, 0};
    env->sunColor = {0.6f, 0.6f, 0.6f, 1};
    env->ambientColor = {0.3f, 0.3f, 0.3f, 1};
    const Color base{1, 0.5f, 1, 1};
    struct Case {
        glm::vec3 normal;
        float light;
    };
    // Light is ambient plus sun times the cosine between the normal and the way back to the sun.
    // Facing up gives 0.3 + 0.6 = 0.9. Facing sideways or away gives the ambient 0.3, since the
    // cosine is not allowed below zero. The normal {0, 2, 2} is not of unit length and must count
    // as 45 degrees: about 0.724, where using it as it is would give 1.5.
    const Case cases[] = {{{0, 1, 0}, 0.9f}, {{0, 0, -1}, 0.3f}, {{0, -1, 0}, 0.3f}, {{0, 2, 2}, 0.3f + 0.6f * 0.70710678f}};
    for (const Case& c : cases) {
        Color out = WorldRenderer::shade(base, c.normal, env);
        // The light multiplies each colour channel, so the green of 0.5 ends at half the light,
        // and alpha stays 1.
        EXPECT_TRUE(near(out, {c.light, 0.5f * c.light, c.light, 1})) << out.r;
    }
}

TEST(WorldRendererTest, TheSkyRunsFromItsTopColourToTheHorizon) {
    struct Case {
        const char* what;
        glm::quat rotation;
        bool horizonAboveCentre;
    };
    const Case cases[] = {{"level", glm::quat(1, 0, 0, 0), false}, {"looking down", pitchDownDegrees(20), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        auto* env = SceneObject::create("Env")->addComponent<WorldEnvironment>();
        // Blue at the top and white at the horizon let the red channel serve as the measure of
        // progress, from 0 to 1.
        env->skyTop = {0, 0, 1, 1};
        env->skyHorizon = {1, 1, 1, 1};
        makeCamera({0, 2, 0}, c.rotation);
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        ASSERT_GE(r.fills.size(), 2u);
        // Bands from the top down, each a little nearer the horizon colour, covering the view.
        EXPECT_EQ(r.fills.front().rect.y, 0.0f);
        EXPECT_TRUE(near(r.fills.front().color, env->skyTop));
        // `y` is where the next band must begin, and `white` is the red of the band before it,
        // starting below any real value.
        float y = 0.0f, white = -1.0f;
        for (const auto& f : r.fills) {
            // Each band starts where the last one ended, so there is neither a gap nor an overlap.
            EXPECT_NEAR(f.rect.y, y, 1e-3f);
            EXPECT_EQ(f.rect.w, kWidth);
            EXPECT_GE(f.color.r, white);
            white = f.color.r;
            y = f.rect.y + f.rect.h;
        }
        EXPECT_NEAR(y, kHeight, 1e-3f);
        // Below the horizon: the horizon colour down to the bottom.
        const auto& ground = r.fills.back();
        EXPECT_TRUE(near(ground.color, env->skyHorizon));
        // Looking down moves the horizon up the screen, to a smaller y. Looking level it sits
        // exactly in the middle, although the camera stands 2 units up.
        if (c.horizonAboveCentre) EXPECT_LT(ground.rect.y, kHeight / 2.0f);
        else EXPECT_FLOAT_EQ(ground.rect.y, kHeight / 2.0f);
    }
}

TEST(WorldRendererTest, OnlyActiveMeshesSeenByEnabledPerspectiveCamerasAreDrawn) {
    struct Case {
        const char* what;
        bool perspective, cameraEnabled, meshEnabled, objectActive;
        // Straight ahead just the front face shows: two triangles, six vertices.
        std::size_t worldVertices;
        bool background;
    };
    const Case cases[] = {
        {"everything on", true, true, true, true, 6, true},
        {"an inactive object", true, true, true, false, 0, true},
        {"a disabled mesh", true, true, false, true, 0, true},
        {"a disabled camera draws nothing, not even its background", true, false, true, true, 0, false},
        {"a screen camera draws no world", false, true, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        Camera* camera = makeCamera();
        camera->perspective = c.perspective;
        camera->setEnabled(c.cameraEnabled);
        MeshRenderer* mesh = makeBox("Box", {0, 0, 10}, Color::white());
        mesh->setEnabled(c.meshEnabled);
        mesh->sceneObject()->setActive(c.objectActive);
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        EXPECT_EQ(r.world().size(), c.worldVertices);
        // Without an environment there is no sky in bands, just one fill with the camera's
        // background.
        EXPECT_EQ(r.fills.size(), c.background ? 1u : 0u);
    }
}

TEST(WorldRendererTest, EveryFrameOfTheRunDrawsTheWorld) {
    Harness h;
    makeCamera();
    makeBox("Box", {0, 0, 10}, Color::white());
    h.frame();
    auto& renderer = h.backend().renderer();
    // Counting starts after a first frame, so the numbers below are those of a single frame.
    renderer.resetDrawCalls();
    h.frame();
    // The box's front face, after the background.
    EXPECT_EQ(renderer.geometryVertices(), 6u);
    // One fill for the background and one batch of triangles for the box.
    EXPECT_EQ(renderer.drawCalls(), 2u);
}

TEST(WorldRendererTest, CamerasDrawInTheOrderOfTheirDepth) {
    Harness h;
    // The camera with the higher depth is made first, so creation order would give the opposite
    // result. The background colours tell the two apart.
    Camera* second = makeCamera();
    second->depth = 2;
    second->background = {0, 1, 0, 1};
    Camera* first = makeCamera();
    first->depth = -1;
    first->background = {1, 0, 0, 1};
    GeometryRecorder r;
    WorldRenderer::shared().draw(r);
    ASSERT_EQ(r.fills.size(), 2u);
    EXPECT_TRUE(near(r.fills[0].color, first->background));
    EXPECT_TRUE(near(r.fills[1].color, second->background));
}

TEST(WorldRendererTest, MeshesOutsideTheViewAreDroppedWhole) {
    struct Case {
        const char* what;
        glm::vec3 position;
        bool drawn;
    };
    // The boxes are 2 wide. At x = -7 one spans -8 to -6 and reaches past the edge into the view;
    // at -9 it spans -10 to -8 and stays outside.
    const Case cases[] = {
        {"ahead", {0, 0, 20}, true},
        {"partly in from the left edge", {-7, 0, 20}, true},  // the view's edge is at x = -6.5 there
        {"just beyond the left edge", {-9, 0, 20}, false},
        {"far above", {0, 40, 20}, false},
        {"behind", {0, 0, -3}, false},
        {"past the far clip", {0, 0, 210}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        makeCamera();
        makeBox("Box", c.position, Color::white(), glm::vec3(2));
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        EXPECT_EQ(!r.world().empty(), c.drawn);
        // The count is that of the latest draw alone: the rejected cases come one after another,
        // and each expects 1.
        EXPECT_EQ(WorldRenderer::shared().lastStats().meshesCulled, c.drawn ? 0u : 1u);
    }
}

TEST(WorldRendererTest, AMirroredBoxStillShowsItsOutsideFaces) {
    for (float flip : {1.0f, -1.0f}) {
        SCOPED_TRACE(flip);
        Harness h;
        makeCamera();
        MeshRenderer* box = makeBox("Box", {3, 3, 10}, Color::white());
        // A negative scale on one axis is a reflection, which reverses the winding of the corners.
        // The box is symmetric about its centre, so both passes describe the same solid.
        box->sceneObject()->transform().localScale = {flip, 1, 1};
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        EXPECT_EQ(r.world().size(), 18u);  // front, left and bottom
    }
}

// The SDL path on the software renderer (what the window test under Xvfb uses).
class WorldSoftwareRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 90 x 160 has the same proportions as the 720 x 1280 screen.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        // The renderer draws straight into the surface's memory, which is how pixel() can read the
        // result.
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // A failed ASSERT in SetUp skips the test body but not TearDown, so either pointer may
        // still be null here. The renderer goes first because it draws into the surface.
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    Color pixel(int x, int y) const {
        Uint8 r, g, b, a;
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // on a byte pointer before it is read as 32-bit pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
        return Color::rgba8(r, g, b, a);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
};

TEST_F(WorldSoftwareRenderTest, TrianglesAreFilledWithTheirVertexColour) {
    engine::SdlRenderer renderer(sdl);
    renderer.clear(Color::black());
    const Color red{1, 0, 0, 1};
    // A right triangle over the upper left half. Inside it x / 90 + y / 160 is below 1: about 0.17
    // for the pixel (10, 10) and 1.88 for (85, 150).
    const Vertex2D tri[3] = {{0, 0, red, 0, 0}, {90, 0, red, 0, 0}, {0, 160, red, 0, 0}};
    renderer.drawGeometry(nullptr, tri, 3);
    // SDL may hold draw commands back until the frame is presented, so the pixels are read only
    // after this call.
    SDL_RenderPresent(sdl);
    EXPECT_TRUE(near(pixel(10, 10), red, 0.01f));
    EXPECT_TRUE(near(pixel(85, 150), Color::black(), 0.01f));
    EXPECT_EQ(renderer.geometryVertices(), 3u);
}

TEST_F(WorldSoftwareRenderTest, TexturedTrianglesTakeTheTextureTimesTheVertexColour) {
    SDL_Surface* green = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(green, nullptr);
    SDL_FillRect(green, nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    // The surface is handed to the texture and not freed in the test.
    engine::Texture texture(green, "green");
    engine::SdlRenderer renderer(sdl);
    renderer.clear(Color::black());
    // A tint left on the texture by an earlier sprite draw must not leak into the world.
    renderer.drawTexture(texture, {}, {0, 0, 1, 1}, Color{1, 1, 1, 0.1f});
    const Color half{1, 0.5f, 1, 1};
    // Two triangles that cover the whole surface, with the texture stretched once across it.
    const Vertex2D quad[6] = {{0, 0, half, 0, 0},  {90, 0, half, 1, 0},   {90, 160, half, 1, 1},
                              {0, 0, half, 0, 0},  {90, 160, half, 1, 1}, {0, 160, half, 0, 1}};
    renderer.drawGeometry(&texture, quad, 6);
    SDL_RenderPresent(sdl);
    // Green 1.0 times 0.5 gives 0.5, and the texture has no red or blue to pass on. With the
    // tint's alpha of 0.1 still in force, the green over black would be only about 0.05.
    EXPECT_TRUE(near(pixel(45, 80), Color{0, 0.5f, 0, 1}, 0.02f));
}

TEST_F(WorldSoftwareRenderTest, TheWorldDrawsABoxOverTheSky) {
    Harness h;
    engine::SdlRenderer renderer(sdl);
    auto* env = SceneObject::create("Env")->addComponent<WorldEnvironment>();
    // One colour for the whole sky, so it does not matter which band the checked pixel falls in.
    env->skyTop = env->skyHorizon = {0, 0, 1, 1};
    // The fog starts far behind the box, whose front face is at 4.5, so the red arrives unchanged.
    env->fogStart = 100;
    env->fogEnd = 200;
    makeCamera();
    makeBox("Box", {0, 0, 5}, Color{1, 0, 0, 1});
    renderer.clear(Color::black());
    WorldRenderer::shared().draw(renderer);
    SDL_RenderPresent(sdl);
    EXPECT_TRUE(near(pixel(45, 80), Color{1, 0, 0, 1}, 0.01f));
    EXPECT_TRUE(near(pixel(2, 2), Color{0, 0, 1, 1}, 0.01f));
}

TEST(WorldRendererTest, ABrokenTransformDrawsNothingInsteadOfGarbage) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Every ordered comparison with NaN is false, so a test that only rejects what is "greater" or
    // "less" than a limit would let such a position through.
    const glm::vec3 positions[] = {{nan, 0, 10}, {0, inf, 10}, {0, 0, nan}};
    for (const glm::vec3& p : positions) {
        Harness h;
        makeCamera();
        makeBox("Box", p, Color::white());
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        EXPECT_TRUE(r.world().empty());
    }
}

TEST(WorldRendererTest, TexturedQuadsAndBillboardsCarryTheirSpriteRegion) {
    Harness h;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    engine::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture>(pixels, "sign");
    // On a texture 4 pixels wide this gives u from 2 / 4 = 0.5 to 4 / 4 = 1, and v over the full 0
    // to 1.
    sprite.rect = {2, 0, 2, 4};  // the right half
    struct Case {
        const char* what;
        MeshShape shape;
        bool groundQuad;
        glm::vec3 cameraPosition;
        glm::quat cameraRotation;
        bool drawn;
    };
    // In the cases seen from behind, the camera stands at z = 20 and looks back at the sign at z =
    // 10. The fixed quad then shows its back and is dropped, while the billboard turns to the
    // camera and is drawn.
    const Case cases[] = {
        {"a sign facing the camera", MeshShape::Quad, false, {0, 0, 0}, glm::quat(1, 0, 0, 0), true},
        {"a sign seen from behind", MeshShape::Quad, false, {0, 0, 20}, yawDegrees(180), false},
        {"a ground quad seen from above", MeshShape::Quad, true, {0, 5, 0}, pitchDownDegrees(30), true},
        {"a billboard from behind still faces the camera", MeshShape::Billboard, false, {0, 0, 20}, yawDegrees(180), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = makeCamera(c.cameraPosition, c.cameraRotation);
        SceneObject* o = SceneObject::create("Sign");
        o->transform().localPosition = {0, 0, 10};
        auto* mesh = o->addComponent<MeshRenderer>();
        mesh->shape = c.shape;
        mesh->groundQuad = c.groundQuad;
        mesh->size = {2, 2, 2};
        // The mesh is given the address of a local sprite, so the sprite is declared outside the
        // loop and outlives every mesh that points to it.
        mesh->sprite = &sprite;
        mesh->unlit = true;
        GeometryRecorder r;
        WorldRenderer::shared().draw(r);
        // One textured sign makes one call. The count is asserted first because calls[0] is read
        // below.
        ASSERT_EQ(r.calls.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(r.calls[0].texture, sprite.texture.get());
            // Minimum and maximum start at the opposite ends of the range, so the first vertex
            // replaces them.
            float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
            for (const Vertex2D& v : r.calls[0].vertices) {
                uMin = std::min(uMin, v.u), uMax = std::max(uMax, v.u);
                vMin = std::min(vMin, v.v), vMax = std::max(vMax, v.v);
            }
            EXPECT_FLOAT_EQ(uMin, 0.5f);
            EXPECT_FLOAT_EQ(uMax, 1.0f);
            EXPECT_FLOAT_EQ(vMin, 0.0f);
            EXPECT_FLOAT_EQ(vMax, 1.0f);
        }
        // The harness is shared by all cases, so the sign and the camera must be gone before the
        // next case, or they would be drawn again with it.
        o->destroyImmediate();
        camera->sceneObject()->destroyImmediate();
    }
}
