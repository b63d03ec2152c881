// Images from the resource store (PNG, SVG), and what an Image asks the renderer to draw.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Images.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// The fixture root comes from a macro set by the build. Image names such as ui/dot are looked up
// below its engine folder.
HarnessOptions withFixtures() {
    HarnessOptions options;
    options.resources = std::filesystem::path(LEXI_TEST_FIXTURES) / "engine";
    return options;
}

// Keeps every call, so the rectangles can be checked.
class RecordingRenderer final : public engine::Renderer {
public:
    // One call as it reached the renderer. For a plain fill, texture is false and src stays empty.
    struct Call {
        bool texture;
        Rect src, dst;
        Color color;
    };
    // The size is fixed, so the tests don't depend on a window.
    int outputWidth() const override { return 720; }
    int outputHeight() const override { return 1280; }
    void clear(Color) override {}
    void fillRect(const Rect& dst, Color c) override { record({false, {}, dst, c}); }
    // The texture itself is not kept. A test can check where and how something was drawn, but not
    // which picture it was.
    void drawTexture(engine::Texture&, const Rect& src, const Rect& dst, Color tint) override { record({true, src, dst, tint}); }
    void setClip(const Rect*) override {}
    // In drawing order. It is never emptied, so each case uses a renderer of its own.
    std::vector<Call> calls;

private:
    void record(Call c) {
        calls.push_back(c);
        // The counter belongs to the base class and has to be raised by hand here, or drawCalls()
        // would not match the list.
        ++m_drawCalls;
    }
};

}  // namespace

TEST(RenderImagesTest, SpritesLoadWithTheirSizeAndAreCached) {
    // The harness owns the image store, so the cache starts empty for this test.
    Harness h(withFixtures());
    auto& images = h.runtime().images();
    struct Case {
        const char* path;
        float width, height;
        const char* name;
    } cases[] = {
        {"ui/dot", 3, 2, "dot"},
        {"ui/badge", 24, 16, "badge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SpriteRef sprite = images.sprite(c.path);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr);
        // A sprite gives its size as floats and its texture as whole pixels. Both must agree with
        // the file.
        EXPECT_EQ(sprite->width(), c.width);
        EXPECT_EQ(sprite->height(), c.height);
        EXPECT_EQ(sprite->texture->width(), static_cast<int>(c.width));
        EXPECT_EQ(sprite->name, c.name);
        // Compares pointers: equal size and name would not prove that the cache was used.
        EXPECT_EQ(images.sprite(c.path), sprite);  // the same one, not a second load
    }
    // Two names were asked for twice each, and two entries remain.
    EXPECT_EQ(images.cached(), 2u);

    // The sprite's size becomes the rectangle's.
    auto* object = SceneObject::create("Badge");
    auto* rt = object->addComponent<engine::RectTransform>();
    rt->setAnchors({0, 0}, {1, 0});  // stretched across: the size delta must make up for it
    auto* image = object->addComponent<Image>();
    ASSERT_TRUE(image->setSprite("ui/badge"));
    image->setNativeSize();
    // Across, the anchors lie apart and their span is added to the size delta. A delta of 24 would
    // make the rectangle 24 wider than the span, so it has to be 24 minus the span. Upwards the
    // anchors meet and the delta is simply 16.
    EXPECT_EQ(rt->size(), glm::vec2(24, 16));
}

TEST(RenderImagesTest, MissingImagesAreNullWithoutALogLineAndBrokenOnesAreLogged) {
    Harness h(withFixtures());
    auto& images = h.runtime().images();
    // Starting the harness may log lines of its own, so the checks count from here.
    const auto before = h.log().size();
    EXPECT_EQ(images.sprite("ui/missing"), nullptr);
    EXPECT_EQ(images.sprite("nowhere/at/all"), nullptr);
    auto* image = SceneObject::create("I")->addComponent<Image>();
    // A failed lookup is reported by the return value, and the image is left without a sprite.
    EXPECT_FALSE(image->setSprite("ui/missing"));
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(h.log().size(), before);
    // Misses take no place in the cache.
    EXPECT_EQ(images.cached(), 0u);

    // This file exists but can't be decoded. The caller gets null as for a missing one, so the
    // single error line is what tells the two apart.
    EXPECT_EQ(images.sprite("ui/broken"), nullptr);
    auto log = h.log();
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back().level, engine::LogLevel::Error);
    EXPECT_NE(log.back().text.find("image decode failed"), std::string::npos);
}

TEST(RenderImagesTest, ImageDrawsTheFilledPartWithItsTint) {
    Harness h(withFixtures());
    auto* canvasObject = SceneObject::create("Canvas");
    auto* canvas = canvasObject->addComponent<engine::Canvas>();
    engine::SpriteRef dot = h.runtime().images().sprite("ui/dot");  // 3 x 2
    ASSERT_NE(dot, nullptr);

    using Call = RecordingRenderer::Call;
    // At 300 x 100 the box is wider in proportion than the 3 x 2 sprite, so keeping the aspect
    // changes the width. The scale is the smaller of 300 / 3 = 100 and 100 / 2 = 50, which gives
    // 150 x 100. Half of the spare 150 goes on the left: x = 10 + 75 = 85.
    const Rect area{10, 20, 300, 100};
    const Color white = Color::white();
    struct Case {
        const char* name;
        bool withSprite;
        // May be null, which leaves the image at its defaults. A fill of 0.25 cuts source and
        // target alike: 3 * 0.25 = 0.75 and 300 * 0.25 = 75, so the picture is cropped and not
        // squeezed.
        std::function<void(Image&)> setup;
        // Stands for the alpha of the groups around the image. It multiplies the image's own: 0.5
        // * 0.5 = 0.25.
        float contextAlpha;
        // Empty when nothing may be drawn. An invisible image has to skip the call altogether, not
        // draw with alpha 0.
        std::optional<Call> expected;
    } cases[] = {
        {"plain colour", false, nullptr, 1, Call{false, {}, area, white}},
        {"plain colour, half filled", false, [](Image& i) { i.type = Image::Type::Filled; i.fillAmount = 0.5f; }, 1,
         Call{false, {}, {10, 20, 150, 100}, white}},
        {"plain colour, empty fill", false, [](Image& i) { i.type = Image::Type::Filled; i.fillAmount = 0; }, 1, std::nullopt},
        {"sprite", true, nullptr, 1, Call{true, {0, 0, 3, 2}, area, white}},
        {"sprite, a quarter filled", true, [](Image& i) { i.type = Image::Type::Filled; i.fillAmount = 0.25f; }, 1,
         Call{true, {0, 0, 0.75f, 2}, {10, 20, 75, 100}, white}},
        {"sprite, fill above one is whole", true, [](Image& i) { i.type = Image::Type::Filled; i.fillAmount = 1.7f; }, 1,
         Call{true, {0, 0, 3, 2}, area, white}},
        {"sprite, negative fill draws nothing", true, [](Image& i) { i.type = Image::Type::Filled; i.fillAmount = -1; }, 1,
         std::nullopt},
        {"fill amount ignored when simple", true, [](Image& i) { i.fillAmount = 0; }, 1, Call{true, {0, 0, 3, 2}, area, white}},
        {"sprite keeps its aspect, centred", true, [](Image& i) { i.preserveAspect = true; }, 1,
         Call{true, {0, 0, 3, 2}, {85, 20, 150, 100}, white}},
        {"tint alpha times the groups' alpha", false, [](Image& i) { i.color = Color{1, 0, 0, 0.5f}; }, 0.5f,
         Call{false, {}, area, Color{1, 0, 0, 0.25f}}},
        {"fully faded draws nothing", true, nullptr, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image for each case, so that no fill or colour carries over from the one before.
        auto* image = SceneObject::create(c.name, canvasObject)->addComponent<Image>();
        if (c.withSprite) image->sprite = dot;
        if (c.setup) c.setup(*image);
        RecordingRenderer renderer;
        // The context is built by hand and the area passed in directly, so the result doesn't hang
        // on the layout of the canvas.
        engine::UiDrawContext ctx{renderer, *canvas, area, c.contextAlpha, 1.0f};
        image->draw(ctx);
        // Must stop the test on a mismatch, because the first call is read below.
        ASSERT_EQ(renderer.calls.size(), c.expected ? 1u : 0u);
        EXPECT_EQ(renderer.drawCalls(), renderer.calls.size());
        if (!c.expected) continue;
        const Call& got = renderer.calls[0];
        EXPECT_EQ(got.texture, c.expected->texture);
        EXPECT_EQ(got.src, c.expected->src);
        EXPECT_EQ(got.dst, c.expected->dst);
        EXPECT_EQ(got.color, c.expected->color);
    }

    // Keeping the aspect in a tall box centres it vertically.
    auto* tall = SceneObject::create("Tall", canvasObject)->addComponent<Image>();
    tall->sprite = dot;
    tall->preserveAspect = true;
    RecordingRenderer renderer;
    // In the 300 x 300 box the width is the limit: min(300 / 3, 300 / 2) = 100 gives 300 x 200.
    // The spare 100 is split, so y = 20 + 50 = 70.
    engine::UiDrawContext ctx{renderer, *canvas, Rect{10, 20, 300, 300}, 1.0f, 1.0f};
    tall->draw(ctx);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].dst, (Rect{10, 70, 300, 200}));
}

TEST(RenderImagesTest, OneDrawCallPerVisibleGraphic) {
    Harness h(withFixtures());
    auto* canvasObject = SceneObject::create("Canvas");
    auto* canvas = canvasObject->addComponent<engine::Canvas>();
    auto add = [](const char* name, SceneObject* parent) {
        auto* object = SceneObject::create(name, parent);
        object->addComponent<engine::RectTransform>();
        return object;
    };
    add("Plain", canvasObject)->addComponent<Image>();
    add("Sprite", canvasObject)->addComponent<Image>()->setSprite("ui/dot");
    auto* half = add("HalfFilled", canvasObject)->addComponent<Image>();
    half->type = Image::Type::Filled;
    half->fillAmount = 0.5f;
    auto* empty = add("EmptyFill", canvasObject)->addComponent<Image>();
    empty->type = Image::Type::Filled;
    empty->fillAmount = 0;
    // From here on most objects are hidden, each in its own way: by alpha, by an inactive object
    // or parent, by a disabled component or by a faded group. Each way has to save the draw call.
    add("Transparent", canvasObject)->addComponent<Image>()->setAlpha(0);
    SceneObject* inactive = add("Inactive", canvasObject);
    inactive->addComponent<Image>();
    inactive->setActive(false);
    // Active itself, but its parent is not, so it must not be drawn either.
    add("UnderInactive", inactive)->addComponent<Image>();
    add("Disabled", canvasObject)->addComponent<Image>()->setEnabled(false);
    SceneObject* hidden = add("Hidden", canvasObject);
    hidden->addComponent<engine::CanvasGroup>()->alpha = 0;
    add("InHidden", hidden)->addComponent<Image>();
    SceneObject* faded = add("Faded", canvasObject);
    // Half faded is still visible, so the image below it costs one call.
    faded->addComponent<engine::CanvasGroup>()->alpha = 0.5f;
    add("InFaded", faded)->addComponent<Image>();
    add("EmptyText", canvasObject)->addComponent<engine::Text>();
    // A canvas inside this one draws once, as its own.
    SceneObject* inner = SceneObject::create("Inner", canvasObject);
    // If the outer canvas drew this subtree too, InInner would be counted twice and the total
    // would be 6.
    inner->addComponent<engine::Canvas>()->sortingOrder = 1;
    add("InInner", inner)->addComponent<Image>();

    auto& renderer = h.backend().renderer();
    for (int frame = 0; frame < 2; ++frame) {
        // The counter runs on across frames, so it is reset before each one. The second round
        // shows that an unchanged screen costs the same again.
        renderer.resetDrawCalls();
        h.frame();
        EXPECT_EQ(renderer.drawCalls(), 5u);  // Plain, Sprite, HalfFilled, InFaded, InInner
    }
    // Disabling the component stops the graphics of this canvas but not the nested one.
    // Deactivating the whole object below stops both.
    canvas->setEnabled(false);
    renderer.resetDrawCalls();
    h.frame();
    EXPECT_EQ(renderer.drawCalls(), 1u);  // the inner canvas is still on
    canvasObject->setActive(false);
    renderer.resetDrawCalls();
    h.frame();
    EXPECT_EQ(renderer.drawCalls(), 0u);
}
