// Text: colour tags, line breaking with the real font (at spaces; inside a word only when it is
// wider than the line), best fit and rendering to a texture.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using engine::Color;
using engine::TextRenderer;
using engine::TextRun;
using engine::TextStyle;
using engine::testing::Harness;

namespace {

// rgba8 turns 255 into 1 and 0 into 0, so these equal the colours parsed from the tags.
const Color kRed = Color::rgba8(255, 0, 0);
const Color kGreen = Color::rgba8(0, 255, 0);
const Color kWhite = Color::white();

// Turns runs into text so that a failure shows the whole list at once. to_string keeps six
// decimals, so smaller differences between colours don't count.
std::string describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs)
        out += "[" + r.text + " " + std::to_string(r.color.r) + "," + std::to_string(r.color.g) + "," +
               std::to_string(r.color.b) + "," + std::to_string(r.color.a) + "]";
    return out;
}

}  // namespace

TEST(RenderTextTest, RichTextSplitsIntoColouredRuns) {
    // Tags that can't be understood stay in the text as they are, so nothing the player should
    // read disappears. A tag's alpha multiplies the base alpha: 80 in hex is 128, and 128 / 255 *
    // 0.5 is about 0.251.
    struct Case {
        const char* name;
        std::string text;
        Color base;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", "plain text", kWhite, {{"plain text", kWhite}}},
        {"one tag", "a<color=#ff0000>b</color>c", kWhite, {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
        {"nested tags", "<color=#ff0000>r<color=#00ff00>g</color>r</color>", kWhite, {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        {"quoted value, upper case", "<color=\"#00FF00\">g</color>", kWhite, {{"g", kGreen}}},
        {"tag alpha times the base alpha", "<color=#0000ff80>b</color>", Color{1, 1, 1, 0.5f},
         {{"b", Color{0, 0, 1, (128 / 255.0f) * 0.5f}}}},
        {"bad colour stays as text", "<color=#zz0000>x</color>", kWhite, {{"<color=#zz0000>x</color>", kWhite}}},
        {"a name is no colour", "<color=red>x", kWhite, {{"<color=red>x", kWhite}}},
        {"tag without its end", "<color=#ff0000 x", kWhite, {{"<color=#ff0000 x", kWhite}}},
        {"closing without opening", "a</color>b", kWhite, {{"a</color>b", kWhite}}},
        {"one closing too many", "<color=#ff0000>r</color></color>", kWhite, {{"r", kRed}, {"</color>", kWhite}}},
        {"unclosed tag colours the rest", "a<color=#ff0000>bc", kWhite, {{"a", kWhite}, {"bc", kRed}}},
        {"empty tag gives no run", "<color=#ff0000></color>x", kWhite, {{"x", kWhite}}},
        {"Hangul inside a tag", "점수 <color=#00ff00>100점</color>!", kWhite,
         {{"점수 ", kWhite}, {"100점", kGreen}, {"!", kWhite}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Splitting needs no font, which is why this test does without the fixture below and runs
        // on machines that have none installed.
        auto runs = TextRenderer::parseRichText(c.text, c.base);
        EXPECT_EQ(describe(runs), describe(c.runs));
    }
}

namespace {

// Text layout needs the real font; the runtime's text renderer finds it.
class RenderTextFontTest : public ::testing::Test {
protected:
    // Without a font the test is skipped, not failed. Skipping in SetUp keeps the test body from
    // running, and TearDown then finds an empty map.
    void SetUp() override {
        if (TextRenderer::findFont().empty()) {
            GTEST_SKIP() << "no font installed";
        }
        ASSERT_TRUE(h.runtime().text().available());
        // width() calls SDL_ttf directly, so the library has to be up even if nothing has started
        // it yet.
        if (!TTF_WasInit()) {
            ASSERT_EQ(TTF_Init(), 0);
        }
    }
    // Runs before the harness member is destroyed, so the fonts are closed before the runtime
    // shuts down.
    void TearDown() override {
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
    }
    // Width in pixels as SDL_ttf measures it.
    int width(const std::string& text, int size) {
        // Opens each size once. The layout test measures many strings, and TearDown closes
        // whatever the map holds.
        if (!fonts.count(size)) fonts[size] = TTF_OpenFont(TextRenderer::findFont().c_str(), size);
        int w = 0, hgt = 0;
        TTF_SizeUTF8(fonts[size], text.c_str(), &w, &hgt);
        return w;
    }
    // Joins the runs of a line and drops the colours, because a line may consist of several runs.
    static std::string lineText(const std::vector<TextRun>& line) {
        std::string s;
        for (const auto& r : line) s += r.text;
        return s;
    }
    static std::string withoutSpaces(std::string s) {
        // Removing single bytes is fine in UTF-8: the byte of a space never occurs inside a longer
        // character.
        std::erase(s, ' ');
        return s;
    }

    Harness h;
    std::map<int, TTF_Font*> fonts;
};

}  // namespace

TEST_F(RenderTextFontTest, LinesBreakBetweenWordsAndSplitOnlyAWordWiderThanTheLine) {
    const std::string prologue = "그때 상자를 머리에 쓴 작은 달리기 선수가 길을 나섰어요. 단어를 하나 알 때마다 힘이 솟는 신기한 선수였지요.";
    struct Case {
        const char* name;
        std::string text;
        float maxWidth;
        bool breaksAtSpacesOnly;  // every word fits the width alone
    } cases[] = {
        {"English", "The quick brown fox jumps over the lazy dog and keeps on running far away", 300, true},
        {"a Korean sentence", prologue, 260, true},
        {"a Korean sentence, narrow", prologue, 180, true},
        {"mixed Latin and Hangul", "점수 high score 기록을 세웠습니다 again and 다시 한 번 more", 240, true},
        {"colour tags across breaks", "점수 <color=#ff0000>high score 기록을</color> 세웠습니다 again and again", 200, true},
        {"a colour change inside a word", "새로운 기록<color=#ff0000>입니다</color> 축하합니다 정말 대단해요", 180, true},
        {"one Hangul word wider than the line", "가나다라마바사아자차카타파하가나다라마바사", 200, false},
        {"one Latin word wider than the line", "a pneumonoultramicroscopicsilicovolcanoconiosis b", 150, false},
        {"an over-long word among short ones", "짧은 말 가나다라마바사아자차카타파하가나다 또 짧은 말", 180, false},
    };
    const TextStyle base;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style = base;
        style.maxWidth = c.maxWidth;
        auto lines = h.runtime().text().layout(c.text, style);
        // With a single line there would be no break to check, and the loops below would prove
        // little.
        ASSERT_GE(lines.size(), 2u);
        std::vector<std::string> texts;
        std::string joined, all;
        for (const auto& line : lines) {
            std::string t = lineText(line);
            // An empty line has no first character, so the test has to stop before front() is
            // called.
            ASSERT_FALSE(t.empty());
            // Measured straight with SDL_ttf and not with the layout's own numbers, so an error in
            // the layout can't confirm itself.
            EXPECT_LE(width(t, style.fontSize), c.maxWidth) << t;
            EXPECT_NE(t.front(), ' ') << t;
            // joined puts one space back at every break, while all has none. If joined equals the
            // plain text, each break replaced exactly one space. A split word would gain a space
            // there, so those cases compare without spaces.
            if (!joined.empty()) joined += ' ';
            joined += t;
            all += t;
            texts.push_back(t);
        }
        std::string plain;
        // The tags are not part of the lines, so they are taken out of the expected text in the
        // same way.
        for (const auto& r : TextRenderer::parseRichText(c.text, style.color)) plain += r.text;
        // Nothing is lost but the spaces at the breaks.
        EXPECT_EQ(withoutSpaces(all), withoutSpaces(plain));
        if (c.breaksAtSpacesOnly) {
            EXPECT_EQ(joined, plain);
        }
        // No line breaks early: the next line's first word (or character, inside a split word)
        // would not have fitted.
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            const std::string& following = texts[i + 1];
            // If this line, a space and the next line's first word occur together in the text, the
            // break was at a space. Otherwise it fell inside a word. A following line without a
            // space counts as one word, since substr then takes all of it.
            const bool atSpace = plain.find(texts[i] + " " + following.substr(0, following.find(' '))) != std::string::npos;
            // Inside a word the unit is one character. A lead byte of 0xE0 or more means three
            // bytes, as for Hangul, where 가 is EA B0 80. The Latin letters used here take one
            // byte.
            std::string take = atSpace ? " " + following.substr(0, following.find(' '))
                                       : following.substr(0, (static_cast<unsigned char>(following[0]) >= 0xE0) ? 3 : 1);
            EXPECT_GT(width(texts[i] + take, style.fontSize), c.maxWidth) << texts[i] << " | " << take;
        }
    }
    // The colours survive the breaks, and a word whose colour changes inside it stays whole.
    auto linesOf = [&](const Case& c) {
        TextStyle style = base;
        style.maxWidth = c.maxWidth;
        return h.runtime().text().layout(c.text, style);
    };
    // Gives the colour of the first run that contains the piece. If a break or a colour change had
    // cut the piece apart, the result is empty and the comparison fails.
    auto colourOf = [&](const Case& c, const std::string& piece) -> std::optional<Color> {
        for (const auto& line : linesOf(c))
            for (const auto& r : line)
                if (r.text.find(piece) != std::string::npos) return r.color;
        return std::nullopt;
    };
    // The indexes 4 and 5 point into the table above, so a case added before them shifts these
    // checks.
    EXPECT_EQ(colourOf(cases[4], "score"), kRed);
    EXPECT_EQ(colourOf(cases[4], "기록을"), kRed);
    EXPECT_EQ(colourOf(cases[4], "세웠습니다"), kWhite);
    bool whole = false;
    // The word consists of a white and a red run. It is found only if both ended up on the same
    // line, as a change of colour is no place to break.
    for (const auto& line : linesOf(cases[5])) whole = whole || lineText(line).find("기록입니다") != std::string::npos;
    EXPECT_TRUE(whole);
}

TEST_F(RenderTextFontTest, WithoutAWidthOnlyLineBreaksBreak) {
    TextStyle style;
    // Three line feeds give four lines. The spaces don't break anything, since the style sets no
    // width.
    auto lines = h.runtime().text().layout("첫 줄 first line\n둘째\n\nlast", style);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lineText(lines[0]), "첫 줄 first line");
    EXPECT_EQ(lineText(lines[1]), "둘째");
    // Two line feeds in a row leave a line without runs, which keeps its place so that the text
    // below doesn't move up.
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(lineText(lines[3]), "last");
}

TEST_F(RenderTextFontTest, BestFitShrinksUntilTheWrappedTextFitsItsBox) {
    auto& text = h.runtime().text();
    TextStyle style;
    style.fontSize = 40;
    const std::string meaning = "a written summary of your education and work history";
    struct Case {
        const char* name;
        float width, height;
        int minSize;
    } cases[] = {
        {"one line", 2000, 200, 10},
        {"two lines", 400, 100, 10},
        {"a low box", 400, 50, 10},
        {"never fits: the smallest size", 40, 20, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result has to satisfy two conditions: it fits, and one size more would not. The
        // first alone would also accept the smallest size every time.
        const int size = text.fitSize(meaning, style, c.width, c.height, c.minSize);
        ASSERT_GE(size, c.minSize);
        ASSERT_LE(size, style.fontSize);
        TextStyle at = style;
        // The width has to be set for measuring as well, or the text would stay on one line and
        // not match what was fitted.
        at.maxWidth = c.width;
        at.fontSize = size;
        const auto block = text.measure(meaning, at);
        // At the smallest size the text may stick out of its box, so fitting is required only
        // above it.
        if (size > c.minSize) {
            EXPECT_LE(block.width, c.width);
            EXPECT_LE(block.height, c.height);
        }
        if (size < style.fontSize) {  // one size larger would not have fitted
            at.fontSize = size + 1;
            const auto larger = text.measure(meaning, at);
            // Failing in one direction is enough. A wide, low box is limited by its height and a
            // narrow one often by its width.
            EXPECT_TRUE(larger.width > c.width || larger.height > c.height);
        }
    }
    // Room to spare doesn't enlarge the text: the style's own size is the upper limit.
    EXPECT_EQ(text.fitSize(meaning, style, 2000, 200, 10), 40);
    EXPECT_EQ(text.fitSize(meaning, style, 40, 20, 16), 16);
}

TEST_F(RenderTextFontTest, ABlockIsAsHighAsItsLinesGlyphBoxes) {
    // With tight line spacing the last line's glyphs still fit in the texture.
    for (float spacing : {0.8f, 0.95f, 1.0f, 1.3f}) {
        SCOPED_TRACE(spacing);
        TextStyle style;
        style.fontSize = 28;
        style.lineSpacing = spacing;
        // The last line consists of letters with tails below the baseline, which would be the
        // first to be cut off.
        auto block = h.runtime().text().measure("첫째 줄\n둘째 줄\ngjpqy", style);
        ASSERT_EQ(block.lines.size(), 3u);
        // Three lines take two line steps and one full glyph box. Three steps would be too low at
        // a spacing of 0.8 and leave empty space at 1.3.
        EXPECT_EQ(block.height, 2 * block.lineHeight + block.fontHeight);
        auto texture = h.runtime().text().render("첫째 줄\n둘째 줄\ngjpqy", style);
        ASSERT_NE(texture, nullptr);
        // render must use the same size as measure, because callers place the texture by the
        // measured block.
        EXPECT_EQ(texture->height(), block.height);
        EXPECT_EQ(texture->width(), block.width);
    }
}

TEST_F(RenderTextFontTest, RenderingGivesATextureSizedToTheText) {
    TextStyle style;
    auto one = h.runtime().text().render("Hello 한글", style);
    ASSERT_NE(one, nullptr);
    // The texture may differ from the plain measurement by a pixel or two.
    EXPECT_NEAR(one->width(), width("Hello 한글", style.fontSize), 2);
    EXPECT_GT(one->height(), 0);
    auto two = h.runtime().text().render("Hello\n한글", style);
    ASSERT_NE(two, nullptr);
    // Two lines have to be clearly higher than one, but the exact height depends on the font.
    EXPECT_GT(two->height(), one->height() * 3 / 2);
    EXPECT_LT(two->width(), one->width());
    // An empty text gives no texture at all, so callers have to expect null.
    EXPECT_EQ(h.runtime().text().render("", style), nullptr);

    // A label renders at its on-screen pixel size, once until it changes.
    h.backend().setScreenSize(1080, 1920);
    auto* canvas = engine::SceneObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* object = engine::SceneObject::create("Label", canvas);
    object->addComponent<engine::RectTransform>()->sizeDelta = {600, 100};
    auto* label = object->addComponent<engine::Text>();
    label->fontSize = 20;
    label->setText("점수 100");
    auto& renderer = h.backend().renderer();
    renderer.resetDrawCalls();
    h.frame();
    EXPECT_EQ(renderer.drawCalls(), 1u);
    // The screen is 1.5 times the canvas, so size 20 is rendered at 30 pixels. The label reports
    // its width in canvas units, and multiplying by 1.5 gives the pixels that SDL_ttf measures at
    // 30.
    EXPECT_NEAR(label->renderedWidth() * 1.5f, width("점수 100", 30), 1.0f);
    label->setText("");
    h.frame();
    // The counter was not reset before this frame, so still 1 means that the empty label drew
    // nothing.
    EXPECT_EQ(renderer.drawCalls(), 1u);
    EXPECT_EQ(label->renderedWidth(), 0.0f);
}

TEST_F(RenderTextFontTest, ALabelWithBestFitShrinksIntoItsRectangleAndStaysCentred) {
    auto* canvas = engine::SceneObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* object = engine::SceneObject::create("Label", canvas);
    auto* rect = object->addComponent<engine::RectTransform>();
    rect->sizeDelta = {300, 60};
    auto* label = object->addComponent<engine::Text>();
    label->fontSize = 40;
    label->setText("a warm-blooded animal that feeds milk to its young");
    // The first frame runs without best fit and shows that the text really is too high. Otherwise
    // the shrinking below might have nothing to do.
    h.frame();
    // Wrapped at its size it is too high for the rectangle.
    ASSERT_GT(label->renderedHeight(), 60.0f);
    EXPECT_EQ(label->renderedFontSize(), 40.0f);

    label->fitDownTo(12);
    // Asks for the box and the lines anew on each call, so the same check works after the
    // rectangle has changed.
    auto expectInsideAndCentred = [&] {
        const engine::Rect box = h.runtime().ui().screenRectOf(object);
        const auto lines = label->lineRects();
        // Stops here when there are no lines, because front() and back() are used below.
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines) {
            EXPECT_GE(line.x, box.x);
            EXPECT_LE(line.x + line.w, box.x + box.w);
            EXPECT_GE(line.y, box.y);
            EXPECT_LE(line.y + line.h, box.y + box.h);
        }
        // Compares the space above the first line with the space below the last. One pixel of
        // difference is allowed for rounding.
        const float above = lines.front().y - box.y, below = box.y + box.h - (lines.back().y + lines.back().h);
        EXPECT_NEAR(above, below, 1.0f);
    };
    // The new limit takes effect with the next frame, as does the changed rectangle further down.
    h.frame();
    EXPECT_LT(label->renderedFontSize(), 40.0f);
    EXPECT_GE(label->renderedFontSize(), 12.0f);
    expectInsideAndCentred();

    // A taller rectangle fits it again at a larger size.
    const float shrunk = label->renderedFontSize();
    // Same width, more height. The size has to be searched again from the label's own size.
    // Searching downwards from the shrunk one would never let the text grow back.
    rect->sizeDelta = {300, 200};
    h.frame();
    EXPECT_GT(label->renderedFontSize(), shrunk);
    expectInsideAndCentred();
}

namespace {

// The rectangles of the textures drawn, in order.
class TextureLog final : public engine::Renderer {
public:
    // The size is a parameter because the interface derives its scale from it: 1080 x 1920 gives
    // 1.5.
    explicit TextureLog(int width, int height) : m_width(width), m_height(height) {}
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }
    void clear(Color) override {}
    // Plain fills are left out, so the list holds nothing but textures, here the caption and its
    // shadow.
    void fillRect(const engine::Rect&, Color) override {}
    void drawTexture(engine::Texture&, const engine::Rect&, const engine::Rect& dst, Color) override {
        drawn.push_back(dst);
    }
    void setClip(const engine::Rect*) override {}
    std::vector<engine::Rect> drawn;

private:
    int m_width, m_height;
};

}  // namespace

TEST_F(RenderTextFontTest, AShadowKeepsItsOffsetWhateverTheScaleOfTheContent) {
    // A screen at 1.5 times the canvas: the 2-unit shadow lies 3 pixels off at every content scale.
    h.backend().setScreenSize(1080, 1920);
    // A content scale of 1 can't show the mistake this test is for. At 2.75 a shadow scaled along
    // with the content would lie 2 * 1.5 * 2.75 = 8.25 pixels off instead of 3.
    for (float scale : {1.0f, 2.75f}) {
        SCOPED_TRACE(scale);
        auto* canvas = engine::SceneObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* content = engine::SceneObject::create("Content", canvas);
        content->addComponent<engine::RectTransform>()->sizeDelta = {200, 60};
        // The scale sits on the parent, so the caption inherits it as it would inside a zoomed
        // panel.
        content->transform().localScale = {scale, scale, 1.0f};
        auto* object = engine::SceneObject::create("Caption", content);
        object->addComponent<engine::RectTransform>()->sizeDelta = {200, 60};
        auto* caption = object->addComponent<engine::Text>();
        caption->setText("Edit");
        caption->shadowColor = Color::rgba8(43, 45, 66, 150);
        // Guards the number the test rests on: 2 units at 1.5 are the 3 pixels expected below.
        ASSERT_EQ(caption->shadowOffset, 2.0f);
        TextureLog log(1080, 1920);
        // Draws the interface straight into the log without running a frame, so nothing else adds
        // entries.
        h.runtime().ui().draw(log);
        ASSERT_EQ(log.drawn.size(), 2u);
        // The shadow comes first, so that the text covers it where they overlap.
        const engine::Rect& shadow = log.drawn[0];
        const engine::Rect& text = log.drawn[1];
        EXPECT_EQ(shadow.x - text.x, 3.0f);
        EXPECT_EQ(shadow.y - text.y, 3.0f);
        EXPECT_EQ(shadow.w, text.w);
        // Takes the canvas away at once. Left in place, its caption would add two more textures in
        // the next round.
        canvas->destroyImmediate();
    }
}
