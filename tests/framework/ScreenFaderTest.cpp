// The screen fader: eased channels in the game handler's time (stopped by a pause, held by a
// freeze), flashes that turn once, the picture after a fade from alpha 0, the colour texture
// released and remade, and the drawing in front of the other GUI.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Gui.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "framework/fading/ScreenFader.h"
#include "framework/legacy/GameHandler.h"
#include "tests/support/FaderPause.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::testing::Harness;
using testsupport::expectFlashHeldOnBothLegs;
using testsupport::expectHeldUnderPauseAndFreeze;

namespace {

// Runs one more frame on the harness to get its picture, so each call also moves the fader on by
// 1/64 s. An unreadable capture returns an empty vector, which fails the caller's comparison with
// three channel values instead of crashing.
std::vector<int> shotPixel(Harness& h, int x, int y) {
    const fs::path file = h.dataDir() / "fader.png";
    h.runtime().backend().captureNextFrame(file);
    h.frame();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return {};
    // RGBA32 fixes the byte order in memory to red, green, blue, alpha on any machine, so the
    // first three bytes of a pixel can be read directly.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Rows are pitch bytes apart, which may be more than width * 4 because of padding, so the row
    // offset must use the pitch.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    std::vector<int> out{p[0], p[1], p[2]};
    SDL_FreeSurface(s);
    return out;
}

// Paints the screen green at the default depth, behind the fader.
struct Backdrop : engine::Component {
    std::shared_ptr<engine::Texture> tex = engine::Texture::create(1, 1);
    Backdrop() { tex->setPixel(0, 0, engine::Color{0, 1, 0, 1}); }
    void onGUI() override { engine::Gui::drawTexture(engine::Rect{0, 0, 720, 1280}, *tex); }
};

// The harness is declared before the fader because members are built in that order, and creating a
// scene object needs a running engine. The constructor then runs one frame, so every test starts
// with a fader that has already been through a frame.
struct FaderTest : ::testing::Test {
    Harness h;  // 1/64 s a frame
    ScreenFaderGUI* fader = SceneObject::create("Fader")->addComponent<ScreenFaderGUI>();
    FaderTest() { h.frame(); }
    // Fades only the alpha channel. Red, green and blue are switched off and therefore stay at 0,
    // which makes the overlay black.
    void alphaFade(float from, float to, float t, EaseType et = EaseType::Linear) {
        fader->FadeScreen(true, from, to, false, 0, 0, false, 0, 0, false, 0, 0, et, t);
    }
    void alphaFlash(float from, float to, float t) {
        fader->FlashScreen(true, from, to, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, t);
    }
};

}  // namespace

// At 64 frames a second the 2 s fade takes 128 frames after the preparing one. The first 64 bring
// alpha to 0.5, and the last 63 + 1 finish it. The count only works out if the pause and freeze
// check in between adds no fade time.
TEST_F(FaderTest, FadeFollowsUnfrozenUnpausedGameTime) {
    alphaFade(0, 1, 2);
    EXPECT_FALSE(fader->fadingScreen);  // one frame of preparation
    h.frame();
    EXPECT_TRUE(fader->fadingScreen);
    h.frame(64);
    EXPECT_FLOAT_EQ(fader->currentColor.a, 0.5f);
    expectHeldUnderPauseAndFreeze(h, 32, [&] { return fader->currentColor.a; }, [&] { return fader->fadingScreen; });
    h.frame(63);
    EXPECT_TRUE(fader->fadingScreen);
    // One frame before the end the picture is still hidden, so it appears on completion and not
    // when alpha gets close to 1.
    EXPECT_FALSE(fader->showBG);
    h.frame();
    EXPECT_FALSE(fader->fadingScreen);
    EXPECT_FLOAT_EQ(fader->currentColor.a, 1.0f);
    EXPECT_TRUE(fader->showBG);  // a fade from alpha 0 shows the picture
    ASSERT_TRUE(fader->tex);
}

// The 0.5 s fade needs 1 + 32 frames, so 40 are enough to finish it. The blue texture then shows
// only once useGuiLayout is set. Until then the black overlay covers the green backdrop even
// though a picture is selected.
TEST_F(FaderTest, PictureIsDrawnOnlyWhenAllowedAndInFront) {
    SceneObject::create("Backdrop")->addComponent<Backdrop>();
    alphaFade(0, 1, 0.5f);
    h.frame(40);
    EXPECT_EQ(shotPixel(h, 10, 10), (std::vector<int>{0, 0, 0}));  // the black colour over the green
    auto blue = engine::Texture::create(2, 2);
    blue->setPixels(0, 0, 2, 2, std::vector<engine::Color>(4, engine::Color{0, 0, 1, 1}));
    fader->bgTexs = {blue};
    fader->currentBgImage = 0;
    EXPECT_EQ(shotPixel(h, 10, 10), (std::vector<int>{0, 0, 0}));
    fader->useGuiLayout = true;
    EXPECT_EQ(shotPixel(h, 10, 10), (std::vector<int>{0, 0, 255}));
    // A fade from another alpha hides it again.
    alphaFade(1, 0.5f, 0.25f);
    // No frame runs between the call and this check, so FadeScreen itself must clear the flag.
    EXPECT_FALSE(fader->showBG);
}

// The textures are watched through weak pointers, which do not keep them alive. An expired pointer
// therefore proves that the fader gave up the last reference, not merely that its own member was
// reset.
TEST_F(FaderTest, FadeToZeroReleasesItsTextureAndNothingIsDrawn) {
    SceneObject::create("Backdrop")->addComponent<Backdrop>();
    alphaFade(1, 0, 0.5f);
    h.frame();
    std::weak_ptr<engine::Texture> first = fader->tex;
    ASSERT_FALSE(first.expired());
    h.frame(40);
    EXPECT_FALSE(fader->tex);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(shotPixel(h, 10, 10), (std::vector<int>{0, 255, 0}));
    // A new fade makes a new texture and lets the previous one go.
    alphaFade(1, 0.5f, 0.5f);
    h.frame();
    std::weak_ptr<engine::Texture> second = fader->tex;
    alphaFade(1, 0.5f, 0.5f);
    h.frame();
    EXPECT_TRUE(second.expired());
}

// A flash spends half its time on each leg. With 1 s, 32 frames lead from 0 to the peak of 1, 16
// more come back to 0.5, and the last 16 reach 0. At the peak fadingScreen must still be true, or
// the way back would be lost.
TEST_F(FaderTest, FlashTurnsOnceAndFromZeroEndsWithoutTexture) {
    alphaFlash(0, 1, 1);
    h.frame();
    h.frame(32);
    EXPECT_FLOAT_EQ(fader->currentColor.a, 1.0f);
    EXPECT_TRUE(fader->fadingScreen);
    h.frame(16);
    EXPECT_FLOAT_EQ(fader->currentColor.a, 0.5f);
    h.frame(16);
    EXPECT_FLOAT_EQ(fader->currentColor.a, 0.0f);
    EXPECT_FALSE(fader->fadingScreen);
    EXPECT_FALSE(fader->tex);
}

// The state is passed as lambdas so that the helper reads the fader's current values whenever it
// checks, not copies made at the call.
TEST_F(FaderTest, FlashStopsUnderAPauseAndHoldsUnderAFreezeOnBothLegs) {
    alphaFlash(0, 1, 1);
    expectFlashHeldOnBothLegs(
        h, 0.0f, 1.0f, [&] { return fader->currentColor.a; }, [&] { return fader->fadingScreen; },
        [&] { return fader->flash; });
    EXPECT_FALSE(fader->tex);
}

// The second call comes while the first fade is still running. It clears fadingScreen at once and
// goes through its own preparing frame, after which red holds its start value of 1 with no fade
// time applied yet.
TEST_F(FaderTest, ANewFadeTakesOverAtOnce) {
    alphaFade(0, 1, 1);
    h.frame(20);
    EXPECT_TRUE(fader->fadingScreen);
    fader->FadeScreen(false, 0, 0, true, 1, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 1);
    EXPECT_FALSE(fader->fadingScreen);
    h.frame();
    EXPECT_TRUE(fader->fadingScreen);
    EXPECT_FLOAT_EQ(fader->currentColor.r, 1.0f);
    EXPECT_FLOAT_EQ(fader->currentColor.a, 0.0f);  // channels that do not fade start at 0
}

// The index and the log line are both checked without running a frame, so they are produced inside
// FadeScreen.
TEST_F(FaderTest, NoPictureNamesGivesIndexMinusOne) {
    fader->bgTexNames.clear();
    alphaFade(0, 1, 1);
    EXPECT_EQ(fader->currentBgImage, -1);
    EXPECT_TRUE(h.logged(std::string(26, '@') + " -1"));
}

// Does not use the fixture, because the resource folder must be filled and set in the options
// before the harness is built. The process id in the folder name keeps parallel test runs apart.
TEST(ScreenFaderStartTest, WithoutTheLayoutPassThePictureIsRescaledToTheScreen) {
    const fs::path resources = fs::temp_directory_path() / ("lexidash-fader-res-" + std::to_string(::getpid()));
    fs::create_directories(resources / "Textures" / "Loading");
    auto picture = engine::Texture::create(4, 2);
    picture->setPixels(0, 0, 4, 2, std::vector<engine::Color>(8, engine::Color{1, 0, 0, 1}));
    ASSERT_TRUE(picture->savePng(resources / "Textures" / "Loading" / "loading1.png"));
    {
        // The inner scope ends the harness before the folder it uses is removed.
        engine::testing::HarnessOptions o;
        o.resources = resources;
        Harness h(o);
        auto* plain = SceneObject::create("Plain")->addComponent<ScreenFaderGUI>();
        auto* fitted = SceneObject::create("Fitted")->addComponent<ScreenFaderGUI>();
        // Set after addComponent but before the first frame, which is early enough for the
        // rescaling to take notice of it.
        fitted->guiLayoutPass = false;
        h.frame();
        ASSERT_EQ(plain->bgTexs.size(), 1u);
        ASSERT_TRUE(plain->bgTexs[0]);
        EXPECT_EQ(plain->bgTexs[0]->width(), 4);
        ASSERT_TRUE(fitted->bgTexs[0]);
        EXPECT_EQ(fitted->bgTexs[0]->width(), 720);
        EXPECT_EQ(fitted->bgTexs[0]->height(), 1280);
        // The source picture is plain red, so the middle pixel keeps its exact colour however the
        // scaling blends neighbours.
        EXPECT_EQ(fitted->bgTexs[0]->getPixel(360, 640), (engine::Color{1, 0, 0, 1}));
        EXPECT_EQ(plain->bgImageBounds, (engine::Rect{0, 0, 720, 1280}));
    }
    fs::remove_all(resources);
}
