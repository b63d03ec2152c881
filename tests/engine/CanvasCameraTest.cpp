// A 3D picture inside a menu: canvas points placed in the world in front of their camera, and a
// camera limited to some layers that draws right after its canvas instead of before every one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using engine::Camera;
using engine::Color;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Everything drawn, in order: "fill r,g,b" for a filled rectangle (by its red byte), "mesh" for
// a triangle list.
class DrawLog final : public engine::Renderer {
public:
    int outputWidth() const override { return 450; }
    int outputHeight() const override { return 800; }
    void clear(Color) override {}
    void fillRect(const engine::Rect&, Color c) override { calls.push_back("fill " + std::to_string(int(c.r * 255.0f + 0.5f))); }
    void drawTexture(engine::Texture&, const engine::Rect&, const engine::Rect&, Color) override {}
    void setClip(const engine::Rect*) override {}
    void drawGeometry(engine::Texture*, const engine::Vertex2D*, int) override { calls.push_back("mesh"); }
    std::vector<std::string> calls;
};

Camera* makeCamera(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    SceneObject* o = SceneObject::create("Camera");
    o->transform().localPosition = position;
    o->transform().localRotation = rotation;
    auto* camera = o->addComponent<Camera>();
    camera->perspective = true;
    return camera;
}

SceneObject* makeBox(glm::vec3 position, int layer) {
    SceneObject* o = SceneObject::create("Box");
    o->transform().localPosition = position;
    o->setLayer(layer);
    auto* mesh = o->addComponent<engine::MeshRenderer>();
    mesh->shape = engine::MeshShape::Box;
    mesh->unlit = true;
    return mesh->sceneObject();
}

// A canvas with one full-screen panel of the given red byte.
engine::Canvas* makeCanvas(const char* name, int order, int red) {
    SceneObject* root = engine::ui::canvas(name, order);
    engine::ui::image(engine::ui::stretched(root, "Panel"), {}, Color::rgba8(red, 0, 0));
    return root->getComponent<engine::Canvas>();
}

constexpr int kPreview = 5;

}  // namespace

TEST(CanvasCameraTest, ACameraTiedToACanvasDrawsItsLayersRightAfterIt) {
    Harness h;
    engine::Canvas* back = makeCanvas("Back", 0, 10);
    makeCanvas("Front", 10, 20);
    // The world camera sees everything but the preview layer; the preview camera only that.
    Camera* world = makeCamera({0, 0, -10});
    world->cullingMask = ~Camera::layerBit(kPreview);
    world->drawBackground = false;
    Camera* preview = makeCamera({0, 0, -10});
    preview->cullingMask = Camera::layerBit(kPreview);
    preview->drawBackground = false;
    preview->setDrawAfterCanvas(back);
    makeBox({0, 0, 0}, 0);
    makeBox({0, 0, 0}, kPreview);
    h.frame();

    DrawLog before;
    engine::WorldRenderer::shared().draw(before);
    EXPECT_EQ(before.calls, (std::vector<std::string>{"mesh"}));
    EXPECT_EQ(engine::WorldRenderer::shared().lastStats().meshes, 1u);

    DrawLog canvases;
    h.runtime().ui().draw(canvases);
    EXPECT_EQ(canvases.calls, (std::vector<std::string>{"fill 10", "mesh", "fill 20"}));

    // With its background the tied camera clears its viewport first, still after its canvas.
    preview->drawBackground = true;
    DrawLog cleared;
    h.runtime().ui().draw(cleared);
    ASSERT_EQ(cleared.calls.size(), 4u);
    EXPECT_EQ(cleared.calls[0], "fill 10");
    EXPECT_EQ(cleared.calls[2], "mesh");
    EXPECT_EQ(cleared.calls[3], "fill 20");
    preview->drawBackground = false;

    // Its canvas gone, the tied camera draws nowhere: not before the canvases either.
    back->sceneObject()->destroyImmediate();
    h.frame();
    DrawLog after;
    engine::WorldRenderer::shared().draw(after);
    h.runtime().ui().draw(after);
    EXPECT_EQ(after.calls, (std::vector<std::string>{"mesh", "fill 20"}));
    EXPECT_EQ(preview->afterCanvas(), nullptr);
    EXPECT_TRUE(preview->drawsAfterCanvas());

    // Untied again, it draws with the world.
    preview->setDrawAfterCanvas(nullptr);
    DrawLog untied;
    engine::WorldRenderer::shared().draw(untied);
    EXPECT_EQ(untied.calls, (std::vector<std::string>{"mesh", "mesh"}));
}

TEST(CanvasCameraTest, EveryCameraDrawsEveryLayerUnlessLimited) {
    Harness h;
    Camera* camera = makeCamera({0, 0, -10});
    EXPECT_EQ(camera->cullingMask, ~0u);
    EXPECT_TRUE(camera->drawBackground);
    EXPECT_FALSE(camera->drawsAfterCanvas());
    for (int layer : {0, 5, 31}) makeBox({0, 0, 0}, layer);
    h.frame();
    DrawLog log;
    engine::WorldRenderer::shared().draw(log);
    EXPECT_EQ(engine::WorldRenderer::shared().lastStats().meshes, 3u);
    // Layers outside 0 to 31 have no bit.
    EXPECT_EQ(Camera::layerBit(-1), 0u);
    EXPECT_EQ(Camera::layerBit(32), 0u);
    EXPECT_TRUE(camera->drawsLayer(31));
}

TEST(CanvasCameraTest, CanvasPointsLieOnThePlaneInFrontOfTheirCamera) {
    Harness h;
    auto& out = h.runtime().backend().renderer();
    const int w = out.outputWidth(), hgt = out.outputHeight();
    struct Case {
        const char* what;
        glm::vec3 position;
        glm::quat rotation;
        float distance;
    };
    const std::vector<Case> cases = {
        {"looking along +z", {0, 0, -8.5f}, glm::quat(1, 0, 0, 0), 8.5f},
        {"moved and turned round", {3, 1, 4}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)), 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* camera = makeCamera(c.position, c.rotation);
        SceneObject* root = engine::ui::canvas("Canvas", 0);
        auto* canvas = root->getComponent<engine::Canvas>();
        canvas->worldCamera = camera;
        canvas->planeDistance = c.distance;
        const glm::vec3 forward = c.rotation * glm::vec3(0, 0, 1);
        for (glm::vec2 p : {glm::vec2(360, 640), glm::vec2(0, 0), glm::vec2(500, 1000)}) {
            const glm::vec3 world = canvas->canvasToWorld(p);
            // On the plane at the distance along the view ...
            EXPECT_NEAR(glm::dot(world - c.position, forward), c.distance, 1e-3f);
            // ... exactly where the camera shows the canvas point.
            auto seen = camera->worldToScreen(world, w, hgt);
            ASSERT_TRUE(seen.has_value());
            const glm::vec2 screen = canvas->canvasToScreen(p);
            EXPECT_NEAR(seen->x, screen.x, 1e-2f);
            EXPECT_NEAR(seen->y, screen.y, 1e-2f);
        }
        // The centre of the canvas lies straight ahead.
        const glm::vec3 centre = canvas->canvasToWorld(glm::vec2(360, 640));
        EXPECT_NEAR(glm::length(centre - (c.position + forward * c.distance)), 0.0f, 1e-3f);

        // A rectangle's world position is its pivot's.
        SceneObject* picture = engine::ui::rect(root, "Picture", {-180, 120}, {200, 220});
        auto* rect = picture->getComponent<engine::RectTransform>();
        const glm::vec3 at = rect->worldPosition();
        const glm::vec3 expected = canvas->canvasToWorld(rect->worldOrigin());
        EXPECT_NEAR(glm::length(at - expected), 0.0f, 1e-4f);
        root->destroyImmediate();
        camera->sceneObject()->destroyImmediate();
    }
}

TEST(CanvasCameraTest, WithoutAPerspectiveCameraAPointIsItsScreenPixel) {
    Harness h;
    auto& out = h.runtime().backend().renderer();
    SceneObject* root = engine::ui::canvas("Canvas", 0);
    auto* canvas = root->getComponent<engine::Canvas>();
    const glm::vec2 screen = canvas->canvasToScreen(glm::vec2(100, 200));
    const glm::vec3 world = canvas->canvasToWorld(glm::vec2(100, 200));
    EXPECT_FLOAT_EQ(world.x, screen.x);
    EXPECT_FLOAT_EQ(world.y, static_cast<float>(out.outputHeight()) - screen.y);
    EXPECT_FLOAT_EQ(world.z, 0.0f);
    // A flat camera fits the canvas but puts nothing in the world.
    Camera* flat = makeCamera({0, 0, -10});
    flat->perspective = false;
    canvas->worldCamera = flat;
    EXPECT_FLOAT_EQ(canvas->canvasToWorld(glm::vec2(100, 200)).z, 0.0f);
}
