/*
 * Runs a fade as a small state machine around a one-pixel colour texture that is stretched over
 * the screen when drawn. FadeScreen or FlashScreen starts a task that halts the running fade,
 * waits a frame and then lets setChannels load every channel at once and raise fadingScreen. From
 * then on update eases the enabled channels and rewrites the pixel until time reaches time2. A
 * flash is two such runs, with Revert swapping the ends in between. onGUI reads the resulting tex,
 * showBG and currentBgImage, and draws nothing while tex is null.
 */
#include "framework/fading/ScreenFader.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Backend.h"
#include "engine/render/Gui.h"
#include "engine/render/Images.h"
#include "engine/render/Renderer.h"
#include "framework/legacy/GameHandler.h"
#include "framework/logging/Debug.h"

void ScreenFader::start() {
    auto& runtime = engine::Runtime::current();
    bgImageBounds.w = static_cast<float>(runtime.backend().renderer().outputWidth());
    bgImageBounds.h = static_cast<float>(runtime.backend().renderer().outputHeight());
    // One slot per name keeps bgTexs and bgTexNames on the same indices; a picture that fails to
    // load leaves a null slot, which onGUI skips.
    bgTexs.assign(bgTexNames.size(), nullptr);
    for (std::size_t i = 0; i < bgTexNames.size(); ++i) {
        engine::SpriteRef sprite = runtime.images().sprite(std::string(TEXTURE_PATH) + bgTexNames[i]);
        std::shared_ptr<engine::Texture> picture = sprite ? sprite->texture : nullptr;
        if (picture && !guiLayoutPass) {
            // The picture itself is rescaled to the screen (the fade colour has nothing to rescale yet).
            const int w = static_cast<int>(bgImageBounds.w), h = static_cast<int>(bgImageBounds.h);
            auto fitted = TextureDrawer::GetNewTexture(w, h);
            if (fitted) {
                const auto pixels = TextureDrawer::GetScaledPixels(*picture, bgImageBounds, scaleMode);
                // One pixel per screen position, such as 1280 x 800 = 1024000, can be written
                // directly; a result of another size goes through TextureDrawer::SetPixels
                // instead.
                if (pixels.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
                    fitted->setPixels(0, 0, w, h, pixels);
                else
                    TextureDrawer::SetPixels(*fitted, pixels, 0, 0, w, h);
                picture = fitted;
            }
        }
        bgTexs[i] = picture;
    }
    currentBgImage = 0;
}

// Distances are stored beside the ends because the easing functions take a start and a distance:
// red from 1 to 0.25 gives -0.75. A channel whose flag is off stays at 0 in the colour, whatever
// its start and end values are.
void ScreenFader::setChannels(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                              bool fb, float bs, float be, EaseType et, float duration) {
    fadeAlpha = fa, alphaStart = als, alphaEnd = ae, alphaDistance = ae - als;
    fadeRed = fr, redStart = rs, redEnd = re, redDistance = re - rs;
    fadeGreen = fg, greenStart = gs, greenEnd = ge, greenDistance = ge - gs;
    fadeBlue = fb, blueStart = bs, blueEnd = be, blueDistance = be - bs;
    interpolate = Ease::function(et);
    time = 0.0f;
    time2 = duration;
    currentColor = engine::Color{0, 0, 0, 0};
    if (fadeRed) currentColor.r = redStart;
    if (fadeGreen) currentColor.g = greenStart;
    if (fadeBlue) currentColor.b = blueStart;
    if (fadeAlpha) currentColor.a = alphaStart;
    // A new colour texture; the previous one is released with it.
    tex = engine::Texture::create(1, 1, "ScreenFader");
    if (tex) tex->setPixel(0, 0, currentColor);
    fadingScreen = true;
}

engine::Task ScreenFader::FadeScreen2(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs,
                                      float ge, bool fb, float bs, float be, EaseType et, float t) {
    // The start alpha alone decides the direction. A nonzero one means the screen is already
    // covered, so the picture is hidden before the cover lifts; 0 means the screen is about to be
    // covered, so a picture is chosen for the end of the fade.
    if (als != 0.0f) {
        showBG = false;
        isFadeOut = false;
    } else {
        isFadeOut = true;
        currentBgImage = engine::Random::shared().range(0, static_cast<int>(bgTexNames.size()));
        if (bgTexNames.empty()) {
            // With no names there is nothing to choose, and -1 fails the index test in onGUI.
            currentBgImage = -1;
            Debug::Log(std::string(26, '@') + " " + std::to_string(currentBgImage));
        }
    }
    // Clearing the flag makes update skip the fader during the waiting frame, so it can't advance
    // a half-replaced fade. The old tex stays, so the last colour remains on screen until
    // setChannels replaces it.
    fadingScreen = false;
    flash = false;
    co_await engine::nextFrame();
    setChannels(fa, als, ae, fr, rs, re, fg, gs, ge, fb, bs, be, et, t);
}

engine::Task ScreenFader::FlashScreen2(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs,
                                       float ge, bool fb, float bs, float be, EaseType et, float t) {
    fadingScreen = false;
    flash = false;
    co_await engine::nextFrame();
    // Each direction gets half the time: a flash of 1 second runs 0.5 out and, after Revert, 0.5
    // back with the same time2. The flash flag goes up last, once the channels are ready.
    setChannels(fa, als, ae, fr, rs, re, fg, gs, ge, fb, bs, be, et, t * 0.5f);
    flash = true;
}

void ScreenFader::startFadeTask(engine::Task task) {
    // A fade started meanwhile takes over from one still preparing.
    m_prepare.stop();
    m_prepare = startTask(std::move(task));
}

void ScreenFader::FadeScreen(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                             bool fb, float bs, float be, EaseType et, float t) {
    startFadeTask(FadeScreen2(fa, als, ae, fr, rs, re, fg, gs, ge, fb, bs, be, et, t));
}

void ScreenFader::FlashScreen(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                              bool fb, float bs, float be, EaseType et, float t) {
    startFadeTask(FlashScreen2(fa, als, ae, fr, rs, re, fg, gs, ge, fb, bs, be, et, t));
}

void ScreenFader::update() {
    if (!fadingScreen || GameHandler::IsGamePaused()) return;
    time += GameHandler::DeltaTime();
    // Without an easing function set, the fade runs linearly.
    const Ease::Function ease = interpolate ? interpolate : Ease::function(EaseType::Linear);
    if (fadeRed) currentColor.r = ease(redStart, redDistance, time, time2);
    if (fadeGreen) currentColor.g = ease(greenStart, greenDistance, time, time2);
    if (fadeBlue) currentColor.b = ease(blueStart, blueDistance, time, time2);
    if (fadeAlpha) currentColor.a = ease(alphaStart, alphaDistance, time, time2);
    if (tex) tex->setPixel(0, 0, currentColor);
    if (time < time2) return;
    // The picture appears only once the covering fade has reached its end, so it doesn't pop up
    // over a screen that is still visible.
    if (isFadeOut && !showBG) showBG = true;
    if (flash) {
        // Passing false clears flash, so the way back ends as a plain fade and isn't reversed
        // again. fadingScreen stays true to keep update running.
        Revert(false);
        return;
    }
    fadingScreen = false;
    // A fade that ends at alpha 0 has nothing left to draw, so the texture is dropped; one ending
    // at 1 keeps covering the screen. For a flash from 0 to 1 the way back has start 1 and
    // distance -1, which sums to 0.
    if (alphaStart + alphaDistance == 0.0f) tex.reset();
}

// Swapping the ends and recomputing the distances plays the same fade backwards: alpha 0 to 1
// becomes start 1, distance -1. time2 is kept, so both ways last equally long.
void ScreenFader::Revert(bool doFlash) {
    std::swap(alphaStart, alphaEnd);
    alphaDistance = alphaEnd - alphaStart;
    std::swap(redStart, redEnd);
    redDistance = redEnd - redStart;
    std::swap(greenStart, greenEnd);
    greenDistance = greenEnd - greenStart;
    std::swap(blueStart, blueEnd);
    blueDistance = blueEnd - blueStart;
    time = 0.0f;
    flash = doFlash;
}

void ScreenFaderGUI::onGUI() {
    if (!tex) return;
    guiDepth = -1000;
    auto& renderer = engine::Runtime::current().backend().renderer();
    const engine::Rect screen{0, 0, static_cast<float>(renderer.outputWidth()), static_cast<float>(renderer.outputHeight())};
    engine::Gui::drawTexture(screen, *tex);
    // The picture is drawn after the colour and so lies over it. The range test covers both -1 and
    // an index past the loaded pictures.
    if (currentBgImage >= 0 && static_cast<std::size_t>(currentBgImage) < bgTexs.size() && bgTexs[currentBgImage] &&
        showBG && useGuiLayout)
        engine::Gui::drawTexture(screen, *bgTexs[currentBgImage]);
}
