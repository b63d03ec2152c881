// The medal and point counters of every menu screen, in both languages, show each balance the
// game can hold whole: every digit inside the counter's number box, the box inside the
// counter's panel and clear of its icon. KEEP_SHOTS=DIR writes a capture of each screen with
// 1234 medals and 12345 points into DIR.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/money/QVMoneyManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "framework/widgets/ImageNumber.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;
using engine::Rect;
using engine::SceneObject;
using lexitest::GameDriver;

namespace {

// Pairs the scene name to load with the short name used in the capture, so "StageSection" in
// English ends up in money-en-stage.png.
struct Screen {
    const char* scene;
    const char* file;  // the capture's name
};
// The test walks this table, so a menu screen with counters is covered once it has a row here.
const Screen kScreens[] = {{"StageSection", "stage"}, {"CustomWord", "customword"}, {"Shop", "shop"},
                           {"Upgrade", "upgrade"},    {"Sticker", "sticker"},       {"Battle", "battle"}};

// Both balances are plain ints that nothing caps: the largest is the int's.
constexpr int kMostHeld = std::numeric_limits<int>::max();
// Widths from one digit to the ten of 2147483647; 0 is included because an empty balance must
// still draw a digit.
const int kBalances[] = {0, 9, 500, 1234, 12345, 99999, kMostHeld};

// Below this a digit on the 450 x 800 screen no longer reads as one.
constexpr float kLegibleDigitPixels = 10.0f;

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

// Half a pixel of slack on every edge absorbs layout rounding: with an outer right edge at 110, an
// inner one at 110.4 passes and one at 110.6 fails.
bool inside(const Rect& inner, const Rect& outer) {
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
           inner.y + inner.h <= outer.y + outer.h + e;
}

// A gap along one axis is enough. Touching edges count as apart, and so does an overlap of up to
// half a pixel.
bool apart(const Rect& a, const Rect& b) {
    constexpr float e = 0.5f;
    return a.x + a.w <= b.x + e || b.x + b.w <= a.x + e || a.y + a.h <= b.y + e || b.y + b.h <= a.y + e;
}

// Collects the digits depth first and drops a whole branch at its first inactive object. The
// result follows the object tree, not the screen, so the caller sorts it by position.
void shownDigits(SceneObject* o, std::vector<ImageNumber*>& out) {
    if (!o->activeSelf()) return;
    if (auto* digit = o->getComponent<ImageNumber>()) out.push_back(digit);
    for (std::size_t i = 0; i < o->childCount(); ++i) shownDigits(o->child(i), out);
}

// The digit a digit object shows, -1 for none.
int valueOf(const ImageNumber* digit) {
    // The value is the sprite's index in the digit's own list: the sprite at index 7 reads as 7. A
    // missing or disabled image, or a sprite outside the list, gives -1.
    const engine::Image* image = digit->m_image.get();
    if (!image || !image->enabled() || !image->sprite) return -1;
    const auto& sprites = digit->m_spriteNumbers;
    const auto it = std::find(sprites.begin(), sprites.end(), image->sprite);
    return it == sprites.end() ? -1 : static_cast<int>(it - sprites.begin());
}

class MoneyCounterFitTest : public ::testing::TestWithParam<const char*> {
protected:
    // The language, the screen size and the stored day have to be in place before start(), which
    // loads the game with them. Without a font the skip also keeps the test body from running.
    void SetUp() override {
        if (engine::TextRenderer::findFont().empty()) GTEST_SKIP() << "no font installed";
        engine::Settings::shared().set("language", GetParam());
        d.h.backend().setScreenSize(450, 800);
        auto& prefs = d.h.runtime().prefs();
        prefs.setInt(QVMoneyManager::kKeyDay, 1);  // a returning user: no prologue
        d.start();
        ASSERT_EQ(d.scene(), "StageSection");
    }

    void open(const char* scene) {
        d.h.runtime().scenes().loadScene(scene);
        d.h.frame(2);
        ASSERT_EQ(d.scene(), scene);
    }

    // Adding to a balance that was not reset would miss the expected number, and for the largest
    // int it would overflow, so the reset comes first.
    static void setBalances(int medals, int points) {
        QVMoneyManager* money = QVMoneyManager::Instance();
        money->ResetValue();
        money->AddMedal(medals);
        money->AddPoint(points);
    }

    // One counter ("Medal" or "Point") as drawn.
    void expectWhole(const char* counter, int balance) {
        // Names the counter in each failure, next to the scene and balance traced by the test
        // body.
        SCOPED_TRACE(counter);
        SceneObject* panel = d.find(std::string("Canvas/TopBar/") + counter);
        ASSERT_NE(panel, nullptr);
        SceneObject* icon = panel->find("Icon");
        SceneObject* box = panel->find("Number");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(box, nullptr);
        auto& ui = d.h.runtime().ui();
        // Read after the caller's frame, so the rectangles belong to the balance just set.
        const Rect panelRect = ui.screenRectOf(panel), iconRect = ui.screenRectOf(icon), boxRect = ui.screenRectOf(box);
        EXPECT_TRUE(inside(boxRect, panelRect)) << "box " << describe(boxRect) << " outside panel " << describe(panelRect);
        EXPECT_TRUE(apart(boxRect, iconRect)) << "box " << describe(boxRect) << " on icon " << describe(iconRect);

        std::vector<ImageNumber*> digits;
        shownDigits(box, digits);
        // Orders the digits by left edge, so the text built below reads as a player would see it,
        // whatever order the tree holds them in.
        std::sort(digits.begin(), digits.end(), [&](ImageNumber* a, ImageNumber* b) {
            return ui.screenRectOf(a->sceneObject()).x < ui.screenRectOf(b->sceneObject()).x;
        });
        std::string read;
        for (ImageNumber* digit : digits) {
            const int value = valueOf(digit);
            // An active digit without a readable sprite becomes '?', so 1234 with a blank third
            // digit reads "12?4" and fails below with a telling message.
            read += value < 0 ? '?' : static_cast<char>('0' + value);
            const Rect r = ui.screenRectOf(digit->sceneObject());
            EXPECT_TRUE(inside(r, boxRect)) << "digit " << describe(r) << " outside box " << describe(boxRect);
            EXPECT_GE(r.h, kLegibleDigitPixels) << "digit " << describe(r);
        }
        // Comparing the whole text catches a lost digit, a swapped one and a leading zero alike:
        // "01234" is not "1234".
        EXPECT_EQ(read, std::to_string(balance));
    }

    // gtest builds a new fixture for each language, so each run gets its own driver, constructed
    // before SetUp uses it.
    GameDriver d{lexitest::freshFolder("money-counters")};
};

}  // namespace

TEST_P(MoneyCounterFitTest, EveryBalanceShowsWholeInsideItsCounter) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.scene);
        open(screen.scene);
        for (int balance : kBalances) {
            SCOPED_TRACE(balance);
            setBalances(balance, balance);
            // The counters are measured only after a frame has run with the new balances.
            d.h.frame();
            expectWhole("Medal", balance);
            expectWhole("Point", balance);
        }
        // The capture shows different widths side by side.
        setBalances(1234, 12345);
        d.h.frame();
        expectWhole("Medal", 1234);
        expectWhole("Point", 12345);
        // An unset variable and an empty one both mean that no capture is written.
        if (const char* keep = std::getenv("KEEP_SHOTS"); keep && *keep) {
            fs::create_directories(keep);
            const fs::path file = fs::path(keep) / (std::string("money-") + GetParam() + "-" + screen.file + ".png");
            // The call only asks for the capture; the frame after it draws the picture, so the
            // file is looked for after that frame.
            ASSERT_TRUE(d.h.runtime().backend().captureNextFrame(file));
            d.h.frame();
            EXPECT_TRUE(fs::exists(file)) << file;
        }
    }
}

// The parameter serves both as the language setting and as part of the capture's name, so the two
// runs write separate files.
INSTANTIATE_TEST_SUITE_P(Languages, MoneyCounterFitTest, ::testing::Values("en", "ko"));
