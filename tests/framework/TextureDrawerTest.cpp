// Texture drawing in memory: clipped block writes, the top-left filler, blending whose alpha
// may pass 1, the rescalers with their kept quirks, scale modes and the textured quad.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "framework/drawing/MeshBuilder.h"
#include "framework/drawing/TextureDrawer.h"

using engine::Color;
using engine::Rect;
using Colors = TextureDrawer::Colors;
using Mode = TextureDrawer::ScaleMode;

namespace {

// A block whose colours name their column and row: red = column / 10, green = row / 10.
Colors numbered(int w, int h) {
    // Rows follow one another with x running fastest, so the colour at column x, row y has the
    // index y * w + x.
    Colors out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(Color{x / 10.0f, y / 10.0f, 0.0f, 1.0f});
    return out;
}

void expectNear(const Color& got, const Color& want) {
    // The tolerance is far below the 0.1 between neighbours in a numbered block, so a block
    // shifted by a single column or row still fails.
    EXPECT_NEAR(got.r, want.r, 0.003f);
    EXPECT_NEAR(got.g, want.g, 0.003f);
    EXPECT_NEAR(got.b, want.b, 0.003f);
    EXPECT_NEAR(got.a, want.a, 0.003f);
}

}  // namespace

TEST(TextureDrawerTest, PowersOfTwo) {
    struct Case {
        int in;
        int out;
    };
    // A power of two stays as it is, and zero and negative sizes give 0.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{100, 128}, Case{1024, 1024}, Case{0, 0}, Case{-5, 0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextureDrawer::GetNextPowerOfTwo(c.in), c.out);
    }
    EXPECT_EQ(TextureDrawer::GetNextPowerOfTwo(5.9f), 8);
    // The fraction is cut off before the search: 4.9 becomes 4, already a power of two. Rounding
    // up first would give 8.
    EXPECT_EQ(TextureDrawer::GetNextPowerOfTwo(4.9f), 4);
}

TEST(TextureDrawerTest, SetPixelsClipsAtEveryEdge) {
    struct Case {
        const char* name;
        int x, y, w, h;
        int firstX, firstY;  // where the block's kept part lands
        int srcCol, srcRow;  // which colour of the block lands there
        int keptW, keptH;
    };
    // "left" is cut on both sides: of ten columns placed at -3, columns 0 to 2 fall off the left,
    // 3 to 7 land on 0 to 4, and 8 and 9 fall off the right. In "bottom" only the block's row 2 is
    // left, and it lands on row 0.
    const Case cases[] = {
        {"left", -3, 0, 10, 1, 0, 0, 3, 0, 5, 1},
        {"right", 3, 1, 4, 2, 3, 1, 0, 0, 2, 2},
        {"bottom", 1, -2, 2, 3, 1, 0, 0, 2, 2, 1},
        {"top", 0, 3, 2, 4, 0, 3, 0, 0, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = TextureDrawer::GetCleanTexture(5, 5);
        TextureDrawer::SetPixels(*t, numbered(c.w, c.h), c.x, c.y, c.w, c.h);
        expectNear(t->getPixel(c.firstX, c.firstY), Color{c.srcCol / 10.0f, c.srcRow / 10.0f, 0, 1});
        expectNear(t->getPixel(c.firstX + c.keptW - 1, c.firstY + c.keptH - 1),
                   Color{(c.srcCol + c.keptW - 1) / 10.0f, (c.srcRow + c.keptH - 1) / 10.0f, 0, 1});
        // The clean texture has alpha 0 and the block alpha 1, so alpha tells written pixels
        // apart. The count catches stray writes, such as a row running over into the next, which
        // the two corner checks would miss.
        int written = 0;
        for (const auto& p : t->getPixels()) written += p.a > 0 ? 1 : 0;
        EXPECT_EQ(written, c.keptW * c.keptH);
    }
    // Entirely outside: nothing.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-10, 0}, {5, 0}, {0, -3}, {0, 5}}) {
        auto t = TextureDrawer::GetCleanTexture(5, 5);
        // Two of these blocks miss by the least possible: at y = -3 the three rows end at -1, and
        // x = 5 is the first column past the edge.
        TextureDrawer::SetPixels(*t, Colors(9, Color{1, 1, 1, 1}), x, y, 3, 3);
        for (const auto& p : t->getPixels()) EXPECT_EQ(p, Color::clear());
    }
    // A block with too few colours writes nothing.
    engine::testing::Harness h;
    auto t = TextureDrawer::GetCleanTexture(5, 5);
    // A 2x2 block needs four colours. With three, the whole write is refused and logged, rather
    // than three pixels being set.
    TextureDrawer::SetPixels(*t, Colors(3, Color{1, 1, 1, 1}), 0, 0, 2, 2);
    for (const auto& p : t->getPixels()) EXPECT_EQ(p, Color::clear());
    EXPECT_TRUE(h.loggedContaining("TextureDrawer : 3 colours for a block of 2x2"));
}

TEST(TextureDrawerTest, TopLeftFillAndMasks) {
    auto t = TextureDrawer::GetCleanTexture(4, 4);
    TextureDrawer::SetPixelColors(*t, Rect{0, 0, 2, 1}, Color{1, 0, 0, 1});
    // The rect counts rows from the top, while pixel row 0 is the bottom one. Height 1 at y = 0 in
    // a texture of height 4 therefore lands on row 4 - 0 - 1 = 3.
    EXPECT_EQ(t->getPixel(0, 3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t->getPixel(1, 3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t->getPixel(2, 3), Color::clear());
    EXPECT_EQ(t->getPixel(0, 0), Color::clear());
    // This rect lies in the middle, so counting rows from the top or from the bottom gives the
    // same pixels, 1 to 2 each way.
    auto mask = TextureDrawer::GetMaskTexture(4, 4, Rect{1, 1, 2, 2});
    EXPECT_EQ(mask->getPixel(1, 1), (Color{1, 1, 1, 1}));
    EXPECT_EQ(mask->getPixel(2, 2), (Color{1, 1, 1, 1}));
    EXPECT_EQ(mask->getPixel(0, 0), Color::clear());
    EXPECT_EQ(mask->getPixel(3, 3), Color::clear());
    auto copy = TextureDrawer::CopyTexture(*mask);
    EXPECT_NE(copy.get(), mask.get());
    EXPECT_EQ(copy->getPixels(), mask->getPixels());
    TextureDrawer::ClearTexture(*mask);
    for (const auto& p : mask->getPixels()) EXPECT_EQ(p, Color::clear());
}

TEST(TextureDrawerTest, BlockCopiesAndReads) {
    auto src = TextureDrawer::GetNewTexture(3, 3);
    src->setPixels(0, 0, 3, 3, numbered(3, 3));
    auto dst = TextureDrawer::GetCleanTexture(4, 4);
    // The source block is clamped to the source, the copy clipped at the target.
    TextureDrawer::SetPixels(*dst, 2, 2, *src, -1, 1, 3, 5);
    // Cutting the source column -1 does not shift the target: source pixel 0,1 lands on 2,2
    // itself, and source pixel 1,2 on 3,3.
    expectNear(dst->getPixel(2, 2), Color{0, 0.1f, 0, 1});
    expectNear(dst->getPixel(3, 3), Color{0.1f, 0.2f, 0, 1});
    // Only the overlap is returned: of the block from -1 to 0 each way, that is the single pixel
    // 0,0. The result can thus be smaller than the size asked for, down to empty.
    EXPECT_EQ(TextureDrawer::GetPixels(*src, -1, -1, 2, 2).size(), 1u);
    EXPECT_EQ(TextureDrawer::GetPixels(*src, 5, 0, 2, 2).size(), 0u);
    // These numbers are two corners, both included and in either order, not a position and a size:
    // 1,1 to 0,0 covers 2 x 2 pixels. The next check shows that the result starts at the lower
    // corner.
    EXPECT_EQ(TextureDrawer::GetSecuredPixels(*src, 1, 1, 0, 0).size(), 4u);
    expectNear(TextureDrawer::GetSecuredPixels(*src, 1, 1, 0, 1)[0], Color{0, 0.1f, 0, 1});
}

TEST(TextureDrawerTest, PasteBlendsAndItsAlphaMayPassOne) {
    struct Case {
        Color top, bottom, expected;
    };
    // In the first case the usual "over" rule would give alpha 0.5 + 1 * 0.5 = 1, not 1.25. In the
    // third, the blue under an alpha of 0 does not tint the result, so red stays 1.
    const Case cases[] = {
        {{1, 0, 0, 0.5f}, {0, 0, 1, 1}, {0.5f, 0, 0.5f, 1.25f}},
        {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {{1, 0, 0, 0.5f}, {0, 0, 1, 0}, {1, 0, 0, 0.5f}},
        {{1, 0, 0, 0}, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        Colors bottom{c.bottom};
        TextureDrawer::PasteColors(Colors{c.top}, bottom);
        expectNear(bottom[0], c.expected);
    }
    auto t = TextureDrawer::GetNewTexture(2, 1);
    t->setPixels(0, 0, 2, 1, Colors(2, Color{0, 0, 1, 1}));
    // Column 0 of the block falls off the left edge and column 1 lands on pixel 0, so pixel 1
    // keeps its blue.
    TextureDrawer::AddPixels(*t, Colors{{1, 0, 0, 1}, {1, 0, 0, 1}}, -1, 0, 2, 1);
    expectNear(t->getPixel(0, 0), Color{1, 0, 0, 1});
    expectNear(t->getPixel(1, 0), Color{0, 0, 1, 1});
    engine::testing::Harness h;
    auto small = TextureDrawer::GetNewTexture(3, 3);
    // Unlike AddPixels, which clips, this call reports a block larger than the target, here 3x3 on
    // 2x1.
    TextureDrawer::AddTexture(*t, Rect{0, 0, 3, 3}, *small);
    EXPECT_TRUE(h.loggedContaining("AddTexture block 0,0 3x3 does not fit"));
}

TEST(TextureDrawerTest, ColourTweaks) {
    Colors c{{0.5f, 0.5f, 0.5f, 0.4f}, {0.2f, 0.3f, 0.4f, 1.0f}};
    TextureDrawer::ReplaceColors(c, Color{0.5f, 0.5f, 0.5f, 0.9f}, Color{1, 0, 0, 0.1f});
    EXPECT_EQ(c[0], (Color{1, 0, 0, 0.4f}));  // alpha neither compared nor changed
    TextureDrawer::Colorize(c, Color{0.5f, 1, 1, 1});
    // Colorize does not multiply by the tint, which would give 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(c[1].r, -0.3f);  // no clamping
    TextureDrawer::MultiplyAlpha(c, 0.5f);
    EXPECT_FLOAT_EQ(c[1].a, 0.5f);
    // Dividing by zero leaves the alpha at 0.5. The next division gives 0.5 / 0.25 = 2, so nothing
    // holds the alpha to 1.
    TextureDrawer::DivideAlpha(c, 0.0f);
    EXPECT_FLOAT_EQ(c[1].a, 0.5f);
    TextureDrawer::DivideAlpha(c, 0.25f);
    EXPECT_FLOAT_EQ(c[1].a, 2.0f);
    // The alphas come from the list and the colour gives only red, green and blue; its own alpha
    // of 0 is ignored.
    const auto tinted = TextureDrawer::ColorizeAlphas({0.25f, 1.0f}, Color{0, 1, 0, 0});
    EXPECT_EQ(tinted, (Colors{{0, 1, 0, 0.25f}, {0, 1, 0, 1.0f}}));
    EXPECT_EQ(TextureDrawer::ColorLerpUnclamped(Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 2.0f), (Color{2, 2, 2, 2}));
}

TEST(TextureDrawerTest, ScaleModes) {
    auto t = TextureDrawer::GetNewTexture(200, 100);
    t->setPixels(0, 0, 200, 100, numbered(200, 100));
    struct Case {
        Mode mode;
        glm::vec2 size;
    };
    // The picture is 200x100 and the box 100x100. Fitting takes the smaller factor, 0.5, and gives
    // 100x50. Cropping takes the larger, 1, and the part that sticks out is cut, so the size is
    // that of the box.
    for (const Case c : {Case{Mode::StretchToFill, {100, 100}}, Case{Mode::ScaleToFit, {100, 50}},
                         Case{Mode::ScaleAndCrop, {100, 100}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const glm::vec2 got = TextureDrawer::GetScaledSize(*t, glm::vec2(100, 100), c.mode);
        EXPECT_NEAR(got.x, c.size.x, 1e-3f);
        EXPECT_NEAR(got.y, c.size.y, 1e-3f);
    }
    // A mode outside the enumeration gives a zero size, and below, an empty block.
    EXPECT_EQ(TextureDrawer::GetScaledSize(*t, glm::vec2(100, 100), static_cast<Mode>(7)), glm::vec2(0.0f));
    // Crop keeps the left half of the picture, unscaled here.
    const Colors crop = TextureDrawer::GetScaledPixels(*t, Rect{0, 0, 100, 100}, Mode::ScaleAndCrop);
    ASSERT_EQ(crop.size(), 100u * 100u);
    const Colors whole = t->getPixels();
    // The rows are 100 colours long in the crop and 200 in the picture, hence the two factors. A
    // centred crop would start at column 50 and fail here.
    for (int y : {0, 57, 99})
        for (int x : {0, 42, 99}) EXPECT_EQ(crop[y * 100 + x], whole[y * 200 + x]);
    EXPECT_EQ(TextureDrawer::GetScaledPixels(*t, glm::vec2(100, 100), Mode::ScaleToFit).size(), 100u * 50u);
    EXPECT_TRUE(TextureDrawer::GetScaledPixels(*t, glm::vec2(100, 100), static_cast<Mode>(7)).empty());
}

TEST(TextureDrawerTest, RescalersKeepTheirSampling) {
    const Colors src = numbered(4, 2);
    // A width of 0 or 1 yields one column.
    EXPECT_EQ(TextureDrawer::GetScaledColorsBilinear(src, 4, 2, 0, 2).size(), 2u);
    EXPECT_EQ(TextureDrawer::GetScaledColorsBilinear(src, 4, 2, 1, 2).size(), 2u);
    // Halving the width: x0 = trunc(3/2 * x), fx its fraction; rows the same height use ceil.
    const Colors half = TextureDrawer::GetScaledColorsBilinear(src, 4, 2, 2, 2);
    ASSERT_EQ(half.size(), 4u);
    EXPECT_FLOAT_EQ(half[1].r, 0.15f);  // 0.5 between columns 1 and 2
    EXPECT_FLOAT_EQ(half[2].g, 0.1f);   // row ceil(0.5 * 1) = 1
    // Alpha comes from the first sample only.
    Colors alphas{{0, 0, 0, 0}, {0, 0, 0, 1}};
    // The middle pixel lies a third of the way from alpha 0 to alpha 1; blending would give about
    // 0.33, the first sample gives 0.
    EXPECT_FLOAT_EQ(TextureDrawer::GetScaledColorsBilinear(alphas, 2, 1, 3, 1)[1].a, 0.0f);
    EXPECT_EQ(TextureDrawer::GetScaledColors(src, 4, 2, 2, 2), half);
    // Nearest pixel runs a little ahead and never reads past the end.
    const Colors point = TextureDrawer::GetScaledColorsPoint(src, 4, 2, 2, 1);
    ASSERT_EQ(point.size(), 2u);
    EXPECT_FLOAT_EQ(point[0].r, 0.0f);
    EXPECT_FLOAT_EQ(point[1].r, 0.2f);
    const Colors up = TextureDrawer::GetScaledColorsPoint(src, 4, 2, 8, 4);
    EXPECT_EQ(up.back(), src.back());
    // Even without source colours the result has the full 2 x 2 entries, so callers can rely on
    // its size.
    EXPECT_EQ(TextureDrawer::GetScaledColorsPoint(Colors{}, 4, 2, 2, 2).size(), 4u);
}

TEST(MeshBuilderTest, QuadShowsTheChosenPartOfTheTexture) {
    engine::testing::Harness h;
    struct Case {
        bool center;
        glm::vec2 origin;
    };
    // Centring splits what the part leaves over: (1 - 0.5) / 2 = 0.25 across and (1 - 0.75) / 2 =
    // 0.125 up. Otherwise the part starts at 0,0.
    for (const Case c : {Case{true, {0.25f, 0.125f}}, Case{false, {0.0f, 0.0f}}}) {
        auto* obj = engine::SceneObject::create("Quad");
        auto* builder = obj->addComponent<MeshBuilder>();
        builder->widthTexCoord = 0.5f;
        builder->heightTexCoord = 0.75f;
        builder->center = c.center;
        // The part's size and the centre flag must be set before this call, which turns them into
        // the mesh and the renderer's rect.
        builder->build();
        const auto& mesh = *obj->getComponent<engine::MeshFilter>()->sharedMesh;
        const glm::vec2 o = c.origin;
        // The corners run lower left, upper left, lower right, upper right. The triangles below
        // rely on that order: they share the diagonal from 0 to 3 and both turn the same way, so
        // reordering the corners means changing the indices too.
        EXPECT_EQ(mesh.uv, (std::vector<glm::vec2>{o, o + glm::vec2(0, 0.75f), o + glm::vec2(0.5f, 0), o + glm::vec2(0.5f, 0.75f)}));
        EXPECT_EQ(mesh.triangles, (std::vector<std::int32_t>{0, 1, 3, 0, 3, 2}));
        auto* renderer = obj->getComponent<engine::MeshRenderer>();
        // The renderer holds the same part as an origin and a size, so it has to agree with the
        // mesh's coordinates.
        EXPECT_EQ(renderer->uvRect, (Rect{o.x, o.y, 0.5f, 0.75f}));
        EXPECT_EQ(renderer->sharedMaterial()->shader(), "Transparent/Diffuse");
    }
}
