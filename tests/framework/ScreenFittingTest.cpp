// Fitting the 9:16 layout: the usable area, bars, safe-area panels and camera boxing.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "framework/screen/ScreenFitting.h"

using engine::Rect;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// The short form {1080, 2340} leaves safe empty, and use() passes that empty value on to the
// device. Only the notch cases fill it.
struct Screen {
    int w, h;
    std::optional<Rect> safe;
};

struct FittingTest : ::testing::Test {
    Harness h;
    SceneObject* canvas = engine::ui::canvas("Canvas", 0);
    void use(const Screen& s) {
        h.backend().setScreenSize(s.w, s.h);
        h.runtime().device().simulateSafeArea(s.safe);
    }
    // The anchor decides which margin concerns the panel: y = 1 is the top edge, y = 0 the bottom
    // and 0.5 the middle.
    engine::RectTransform* panel(glm::vec2 anchor, float y) {
        SceneObject* o = engine::ui::rect(canvas, "Panel", {0, y}, {720, 100}, anchor);
        return o->getComponent<engine::RectTransform>();
    }
};

// The tolerance of 0.01 absorbs float rounding. It means a hundredth of a pixel for screen areas,
// but one percent of the screen for camera viewports, which run from 0 to 1.
void expectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, 0.01f);
    EXPECT_NEAR(r.y, e.y, 0.01f);
    EXPECT_NEAR(r.w, e.w, 0.01f);
    EXPECT_NEAR(r.h, e.h, 0.01f);
}

}  // namespace

// Screens taller than 1.86 times their width are cut to that ratio and centred. For 1080x2340 the
// height becomes 1080 * 1.86 = 2008.8, and half of the remaining 331.2 gives y = 165.6. The other
// cases return the safe area unchanged. Each case uses a new ScreenRatioArea, so no cached result
// carries over.
TEST_F(FittingTest, UsableAreaByScreen) {
    struct Case {
        Screen screen;
        Rect expected;
    };
    for (const Case& c : {Case{{1080, 1920}, {0, 0, 1080, 1920}}, Case{{1080, 2340}, {0, 165.6f, 1080, 2008.8f}},
                          Case{{1000, 1860}, {0, 0, 1000, 1860}},  // exactly 1.86: the device's own safe area
                          Case{{1080, 1920, Rect{0, 0, 1080, 1840}}, {0, 0, 1080, 1840}}}) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h);
        use(c.screen);
        ScreenRatioArea area;
        expectRect(area.get(), c.expected);
    }
}

// The log is cleared between the two calls, so the empty log afterwards shows that the second one
// neither found a zero area nor saw a size change.
TEST_F(FittingTest, TallScreenLogsBothMakeWarningsOnceThenUsesTheCache) {
    use({1080, 2340});
    ScreenRatioArea area;
    area.get();
    EXPECT_TRUE(h.logged("ratioArea is zero and make"));
    EXPECT_TRUE(h.logged("screen size change and make"));
    h.clearLog();
    area.get();
    EXPECT_TRUE(h.logTexts().empty());
}

// The unused height on 1080x2340 is 2340 - 2008.8 = 331.2. A half bar covers the margin on one
// side, 165.6, and a full bar takes both. The initial height of 50 is replaced.
TEST_F(FittingTest, BarsAreSizedToTheMargin) {
    use({1080, 2340});
    for (auto [half, expected] : {std::pair{true, 165.6f}, std::pair{false, 331.2f}}) {
        SceneObject* bar = engine::ui::rect(canvas, "Bar", {0, 0}, {720, 50}, {0.5f, 0.0f});
        bar->addComponent<BlackScreenArea>()->m_isHalf = half;
        // Added after creation, so refresh with the flag set.
        auto* b = bar->getComponent<BlackScreenArea>();
        // Forgetting the last area keeps Refresh from taking the screen as unchanged.
        b->LastSafeArea = {};
        b->Refresh();
        EXPECT_NEAR(bar->getComponent<engine::RectTransform>()->size().y, expected, 0.01f) << half;
    }
}

// Panels start at y = 0, so the resulting position is the shift itself. Top panels move down by
// the top margin, bottom panels move up by the bottom one, and middle panels stay. Y counts
// upwards, so a safe area of 1840 from y = 0 leaves its 80 px gap at the top only.
TEST_F(FittingTest, PanelsMoveOutOfTheirOwnMargin) {
    struct Case {
        const char* name;
        Screen screen;
        glm::vec2 anchor;
        float expectedY;  // from a saved position of 0
    };
    // A notch at the top only: 80 px above the usable area, none below.
    const Screen notch{1080, 1920, Rect{0, 0, 1080, 1840}};
    for (const Case& c : {Case{"tall, top", {1080, 2340}, {0.5f, 1.0f}, -165.6f},
                          Case{"tall, bottom", {1080, 2340}, {0.5f, 0.0f}, 165.6f},
                          Case{"tall, middle", {1080, 2340}, {0.5f, 0.5f}, 0.0f},
                          Case{"notch, top", notch, {0.5f, 1.0f}, -80.0f},
                          Case{"notch, bottom", notch, {0.5f, 0.0f}, 0.0f}}) {
        SCOPED_TRACE(c.name);
        use(c.screen);
        auto* rt = panel(c.anchor, 0.0f);
        rt->sceneObject()->addComponent<SafeArea>();
        // Checked without a frame in between: adding the component already moves the panel.
        EXPECT_NEAR(rt->anchoredPosition.y, c.expectedY, 0.01f);
        rt->sceneObject()->destroyImmediate();
    }
}

// On 1080x2340 the 9:16 height is 1920, so the viewport is 1920 / 2340 = 0.8205 high and starts at
// 0.0897. On 1210x768 the width is 432, giving 432 / 1210 = 0.3570 from 0.3215. Each boxed case
// adds two bars as children of the fitter, and an exact 9:16 screen adds none.
TEST_F(FittingTest, CamerasAreBoxedToNineBySixteen) {
    struct Case {
        Screen screen;
        Rect camera;
        std::size_t bars;
    };
    for (const Case& c : {Case{{1080, 1920}, {0, 0, 1, 1}, 0}, Case{{1080, 2340}, {0, 0.0897f, 1, 0.8205f}, 2},
                          Case{{1210, 768}, {0.3215f, 0, 0.3570f, 1}, 2}}) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h);
        use(c.screen);
        // The camera must exist before the fitter, because its viewport is checked right after
        // FixedResolution is added, with no frame run.
        SceneObject* cameraObject = SceneObject::create("Main Camera");
        auto* camera = cameraObject->addComponent<engine::Camera>();
        SceneObject* fitter = SceneObject::create("Fitter");
        fitter->addComponent<FixedResolution>();
        expectRect(Rect{std::round(camera->viewport.x * 1e4f) / 1e4f, std::round(camera->viewport.y * 1e4f) / 1e4f,
                        std::round(camera->viewport.w * 1e4f) / 1e4f, std::round(camera->viewport.h * 1e4f) / 1e4f},
                   c.camera);
        EXPECT_EQ(fitter->childCount(), c.bars);
        // Both objects go at once, so the next case finds a single camera and counts only its own
        // bars.
        cameraObject->destroyImmediate();
        fitter->destroyImmediate();
    }
}
