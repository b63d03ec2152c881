// Rectangle layout in canvas units, and fitting the 720 x 1280 canvas into screens and viewports.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Checks where RectTransform places rectangles on a canvas and how Canvas maps canvas points to
// screen pixels and back. The helpers build a canvas and rectangles below it, and the tests
// compare the computed rectangles with tables or hand-worked numbers. Canvas y grows upwards and
// screen y downwards, so a rectangle's y is its bottom edge in one and its top edge in the other.
// Each test creates its Harness before any scene object.
void expectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

// A null parent puts the rectangle outside any canvas, which the test of loose objects relies on.
RectTransform* addRect(SceneObject* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                       glm::vec2 position, glm::vec2 sizeDelta) {
    auto* rt = SceneObject::create(name, parent)->addComponent<RectTransform>();
    rt->setAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = sizeDelta;
    return rt;
}

SceneObject* makeCanvas() {
    auto* object = SceneObject::create("Canvas");
    object->addComponent<Canvas>();
    return object;
}

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect world;  // canvas units, y up
};

// Size is the anchor span times the parent's size plus sizeDelta, and the pivot is placed at the
// same fraction of the anchor span plus the position. For "stretched, pivot top-left, offset" the
// size is 720 - 20 by 1280 - 40, the pivot lands at (0 + 5, 1280 - 5), and the bottom edge is 1275
// - 1240 = 35.
const LayoutCase kLayoutCases[] = {
    {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {310, 590, 100, 100}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {610, 1210, 100, 50}},
    {"centre anchor, pivot at the bottom", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 100}, {200, 40}, {260, 740, 200, 40}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 700, 1240}},
    {"stretched, pivot top-left, offset", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-20, -40}, {5, 35, 700, 1240}},
    {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1160, 720, 120}},
    {"right column stretched down", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {80, -100}, {640, 50, 80, 1180}},
    {"middle band of the anchors", {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {10, 0}, {0, 0}, {190, 320, 360, 640}},
};

}  // namespace

TEST(UiLayoutTest, AnchorsPivotPositionAndSizeGiveTheCanvasRect) {
    Harness h;
    SceneObject* canvas = makeCanvas();
    for (const auto& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = addRect(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        expectRect(rt->worldRect(), c.world);
        // The local size equals the world size here only because nothing in this test is scaled.
        EXPECT_NEAR(rt->size().x, c.world.w, 1e-3f);
        EXPECT_NEAR(rt->size().y, c.world.h, 1e-3f);
        // The pivot is where the rectangle's origin lands.
        glm::vec2 origin = rt->worldOrigin();
        // For the right column this is 640 + 1 * 80 = 720 and 50 + 0.5 * 1180 = 640, the middle of
        // the canvas's right edge.
        EXPECT_NEAR(origin.x, c.world.x + c.pivot.x * c.world.w, 1e-3f);
        EXPECT_NEAR(origin.y, c.world.y + c.pivot.y * c.world.h, 1e-3f);
    }
}

TEST(UiLayoutTest, ChildrenOfAScaledParentAreScaledAroundTheParentsPivot) {
    Harness h;
    SceneObject* canvas = makeCanvas();
    RectTransform* parent = addRect(canvas, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    parent->sceneObject()->transform().localScale = glm::vec3(2.0f, 2.0f, 1.0f);
    // The pivot stays at (360, 640) while 200 units grow to 400, so the left edge is 360 - 200 =
    // 160 and the bottom 640 - 200 = 440.
    expectRect(parent->worldRect(), {160, 440, 400, 400});

    SceneObject* p = parent->sceneObject();
    RectTransform* corner = addRect(p, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // The parent's top-right corner is at (560, 840) and the 50 units are doubled, which gives 560
    // - 100 = 460 and 840 - 100 = 740.
    expectRect(corner->worldRect(), {460, 740, 100, 100});
    EXPECT_EQ(corner->worldScale(), glm::vec2(2.0f, 2.0f));

    RectTransform* inset = addRect(p, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    expectRect(inset->worldRect(), {180, 460, 360, 360});
    EXPECT_EQ(inset->size(), glm::vec2(180.0f, 180.0f));  // local units: the parent's scale is not in it

    // Scales multiply down the tree.
    RectTransform* half = addRect(inset->sceneObject(), "Half", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 40});
    half->sceneObject()->transform().localScale = glm::vec3(0.5f, 0.5f, 1.0f);
    // The offset of 10 is scaled by the parents only, 180 + 2 * 10 = 200, while the size also
    // takes the object's own scale: 40 * 2 * 0.5 = 40.
    expectRect(half->worldRect(), {200, 480, 40, 40});

    // A mirrored parent flips where its children go but the rectangle stays positive.
    parent->sceneObject()->transform().localScale = glm::vec3(-1.0f, 1.0f, 1.0f);
    // The scale is now 1 in size, not 2. The corner spans 50 to 100 units right of the parent's
    // centre, and mirrored it runs from 360 - 100 = 260 to 310.
    expectRect(corner->worldRect(), {260, 690, 50, 50});
}

TEST(UiLayoutTest, SetSizeGivesThatSizeWhateverTheAnchors) {
    Harness h;
    SceneObject* canvas = makeCanvas();
    RectTransform* parent = addRect(canvas, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    parent->sceneObject()->transform().localScale = glm::vec3(1.5f, 1.5f, 1.0f);

    // setSize has to take the anchor span off the wanted size: fully stretched in a 400 x 300
    // parent, 100 x 80 needs a sizeDelta of 100 - 400 and 80 - 300. The parent's scale of 1.5
    // plays no part in this.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax;
        glm::vec2 expectedDelta;
    } cases[] = {
        {"fixed anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 80}},
        {"fully stretched", {0, 0}, {1, 1}, {-300, -220}},
        {"stretched across only", {0.25f, 0.5f}, {0.75f, 0.5f}, {-100, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting sizeDelta of 7 by 7 must leave no trace, since setSize replaces it instead
        // of adding to it.
        RectTransform* rt = addRect(parent->sceneObject(), c.name, c.anchorMin, c.anchorMax, {0.5f, 0.5f}, {0, 0}, {7, 7});
        rt->setSize({100, 80});
        EXPECT_EQ(rt->size(), glm::vec2(100, 80));
        EXPECT_EQ(rt->sizeDelta, c.expectedDelta);
        // Centred in the parent, scaled by it.
        expectRect(rt->worldRect(), {360 - 75, 640 - 60, 150, 120});
    }
}

TEST(UiLayoutTest, ObjectsNotUnderACanvasHaveNoScreenRect) {
    Harness h;
    RectTransform* loose = addRect(nullptr, "Loose", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    EXPECT_EQ(h.runtime().ui().screenRectOf(loose->sceneObject()), Rect{});
    EXPECT_FALSE(h.click(loose->sceneObject()));
}

namespace {

struct FitCase {
    int width, height;
    Rect area;  // screen pixels, y down
};

// The scale is the smaller of width / 720 and height / 1280, and the rest is split evenly between
// two bars. For 1210 x 768 it is 0.6, so the canvas is 432 pixels wide and each bar (1210 - 432) /
// 2 = 389.
const FitCase kFitCases[] = {
    {720, 1280, {0, 0, 720, 1280}},
    {1080, 1920, {0, 0, 1080, 1920}},
    {1080, 2340, {0, 210, 1080, 1920}},  // taller: bars above and below
    {1210, 768, {389, 0, 432, 768}},     // wider: bars left and right
};

}  // namespace

TEST(UiLayoutTest, CanvasFitsTheScreenWithBarsOnTheFreeSides) {
    for (const auto& c : kFitCases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Harness h;
        h.backend().setScreenSize(c.width, c.height);
        Canvas* canvas = makeCanvas()->getComponent<Canvas>();
        expectRect(canvas->screenArea(), c.area);
        const float scale = c.area.w / Canvas::kReferenceWidth;
        EXPECT_NEAR(canvas->screenScale(), scale, 1e-5f);
        expectRect(canvas->canvasToScreen(Rect{0, 0, 720, 1280}), c.area);

        // Canvas y goes up, screen y down: the canvas origin is the area's bottom-left corner.
        struct Corner {
            glm::vec2 canvas, screen;
        } corners[] = {
            {{0, 0}, {c.area.x, c.area.y + c.area.h}},
            {{720, 1280}, {c.area.x + c.area.w, c.area.y}},
            {{360, 640}, {c.area.x + c.area.w / 2, c.area.y + c.area.h / 2}},
            {{100, 200}, {c.area.x + 100 * scale, c.area.y + (1280 - 200) * scale}},
        };
        // Each point is taken to the screen and back. On 1210 x 768 the canvas point (100, 200)
        // goes to 389 + 60 = 449 and 1080 * 0.6 = 648.
        for (const auto& k : corners) {
            glm::vec2 s = canvas->canvasToScreen(k.canvas);
            EXPECT_NEAR(s.x, k.screen.x, 1e-2f);
            EXPECT_NEAR(s.y, k.screen.y, 1e-2f);
            glm::vec2 back = canvas->screenToCanvas(s);
            EXPECT_NEAR(back.x, k.canvas.x, 1e-2f);
            EXPECT_NEAR(back.y, k.canvas.y, 1e-2f);
        }
        // The screen's corner lies in a bar (outside the canvas) when there are bars.
        glm::vec2 topLeft = canvas->screenToCanvas({0, 0});
        const bool bars = c.area.x > 0 || c.area.y > 0;
        // A left bar gives the corner a negative x, and a top bar a y above 1280: on 1080 x 2340
        // it is 1280 + 210 / 1.5 = 1420. The small margins absorb rounding.
        EXPECT_EQ(bars, topLeft.x < -1e-3f || topLeft.y > 1280 + 1e-3f);
    }
}

TEST(UiLayoutTest, CanvasWithACameraFitsInsideItsViewport) {
    Harness h;
    h.backend().setScreenSize(720, 1280);
    auto* camera = SceneObject::create("Camera")->addComponent<engine::Camera>();
    camera->viewport = Rect{0, 0.5f, 1, 0.5f};  // upper half (viewport y counts from the bottom)
    SceneObject* object = makeCanvas();
    Canvas* canvas = object->getComponent<Canvas>();
    canvas->worldCamera = camera;

    expectRect(camera->pixelRect(720, 1280), {0, 0, 720, 640});
    // The viewport is 720 x 640 pixels, so height decides: 640 / 1280 = 0.5, a width of 360, and
    // (720 - 360) / 2 = 180 on either side.
    expectRect(canvas->screenArea(), {180, 0, 360, 640});
    EXPECT_FLOAT_EQ(canvas->screenScale(), 0.5f);
    glm::vec2 back = canvas->screenToCanvas(canvas->canvasToScreen(glm::vec2(123, 456)));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);

    // Hits are found where the canvas is drawn, not where a full-screen canvas would put them.
    RectTransform* rt = addRect(object, "Box", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    auto* image = rt->sceneObject()->addComponent<engine::Image>();
    // The canvas's bottom is at screen y 640, and 200 units are 100 pixels at this scale, so the
    // box's top is 640 - 100 = 540.
    expectRect(h.runtime().ui().screenRectOf(rt->sceneObject()), {180, 540, 100, 100});
    EXPECT_EQ(h.runtime().ui().raycast({230, 590}).graphic, image);
    // This would be the centre of the box if the canvas filled the whole screen.
    EXPECT_EQ(h.runtime().ui().raycast({100, 1180}).graphic, nullptr);

    // A second viewport on the right: the same canvas moves there.
    camera->viewport = Rect{0.5f, 0, 0.5f, 1};
    // The area follows the changed viewport without a frame in between. Now width decides: 360 /
    // 720 = 0.5, with (1280 - 640) / 2 = 320 above and below.
    expectRect(canvas->screenArea(), {360, 320, 360, 640});
}
