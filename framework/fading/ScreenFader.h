#pragma once
// Fades the whole screen through a colour: each channel from a start to an end value along an
// easing curve, or there and back (a flash); after a fade from alpha 0 a loading picture can
// show. Time follows the game handler: nothing advances while it is paused or frozen.
// ScreenFaderGUI draws it in front of every other immediate-mode GUI.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/render/Color.h"
#include "framework/drawing/TextureDrawer.h"
#include "framework/fading/EaseType.h"

namespace engine {
class Texture;
}

class ScreenFader : public engine::Component {
public:
    static constexpr const char* TEXTURE_PATH = "Textures/Loading/";

    float time = 0.0f;
    float time2 = 0.0f;
    Ease::Function interpolate = nullptr;
    bool fadeAlpha = false;
    float alphaDistance = 0.0f, alphaStart = 0.0f, alphaEnd = 0.0f;
    bool fadeRed = false;
    float redDistance = 0.0f, redStart = 0.0f, redEnd = 0.0f;
    bool fadeGreen = false;
    float greenDistance = 0.0f, greenStart = 0.0f, greenEnd = 0.0f;
    bool fadeBlue = false;
    float blueDistance = 0.0f, blueStart = 0.0f, blueEnd = 0.0f;
    std::shared_ptr<engine::Texture> tex;
    std::vector<std::shared_ptr<engine::Texture>> bgTexs;
    std::vector<std::string> bgTexNames{"loading1"};
    engine::Rect bgImageBounds{0, 0, 1280, 800};
    TextureDrawer::ScaleMode scaleMode = TextureDrawer::ScaleMode::StretchToFill;
    bool fadingScreen = false;
    bool flash = false;
    engine::Color currentColor{0, 0, 0, 0};
    int currentBgImage = 0;
    bool isFadeOut = true;
    bool showBG = false;
    bool useGuiLayout = false;
    // The platform's automatic GUI layout pass (on by default); off, the pictures are rescaled
    // to the screen at start.
    bool guiLayoutPass = true;

    void start() override;
    void update() override;

    void FadeScreen(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge, bool fb,
                    float bs, float be, EaseType et, float t);
    void FlashScreen(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge, bool fb,
                     float bs, float be, EaseType et, float t);
    engine::Task FadeScreen2(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                             bool fb, float bs, float be, EaseType et, float t);
    engine::Task FlashScreen2(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                              bool fb, float bs, float be, EaseType et, float t);
    void Revert(bool doFlash);

private:
    void setChannels(bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge, bool fb,
                     float bs, float be, EaseType et, float duration);
    void startFadeTask(engine::Task task);
    engine::TaskHandle m_prepare;
};

class ScreenFaderGUI : public ScreenFader {
public:
    ScreenFaderGUI() { guiDepth = -1000; }
    void onGUI() override;
};
