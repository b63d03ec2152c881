#pragma once
// Fades a colour or float property of the materials of its renderer (and, on request, of every
// renderer below it): from given values or from the ones the materials hold now, once, there
// and back (a flash) or back and forth until stopped (a blink). Advances in the game handler's
// time, which a pause stops and a freeze holds.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/render/Color.h"
#include "framework/fading/EaseType.h"

namespace engine {
class Image;
class MeshRenderer;
class Material;
class SceneObject;
}

class EventFader : public engine::Component {
public:
    float time = 0.0f;
    float time2 = 0.0f;
    Ease::Function interpolate = nullptr;
    bool fadeChildren = false;
    bool fadeAlpha = false;
    float alphaDistance = 0.0f, alphaStart = 0.0f, alphaEnd = 0.0f;
    bool fadeRed = false;
    float redDistance = 0.0f, redStart = 0.0f, redEnd = 0.0f;
    bool fadeGreen = false;
    float greenDistance = 0.0f, greenStart = 0.0f, greenEnd = 0.0f;
    bool fadeBlue = false;
    float blueDistance = 0.0f, blueStart = 0.0f, blueEnd = 0.0f;
    bool fading = false;
    bool flash = false;
    bool blink = false;
    bool useCurrent = false;
    int currentIndex = 0;
    std::optional<std::vector<engine::Color>> currentColors;
    std::optional<std::vector<float>> currentFloats;
    bool reverting = false;
    bool useShared = false;
    std::string materialProperty = "_Color";
    bool isFloat = false;

    // Each returns a task of two steps for the caller to start: the settings at once, the fade
    // one frame later.
    engine::Task Fade(bool fc, bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                      bool fb, float bs, float be, EaseType et, float t, bool shared, std::string matProp, bool iflo);
    engine::Task FadeCurrent(bool fc, bool fa, float ae, bool fr, float re, bool fg, float ge, bool fb, float be,
                             EaseType et, float t, bool shared, std::string matProp, bool iflo);
    engine::Task Flash(bool fc, bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                       bool fb, float bs, float be, EaseType et, float t, bool shared, std::string matProp, bool iflo);
    engine::Task FlashCurrent(bool fc, bool fa, float ae, bool fr, float re, bool fg, float ge, bool fb, float be,
                              EaseType et, float t, bool shared, std::string matProp, bool iflo);
    engine::Task Blink(bool fc, bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs, float ge,
                       bool fb, float bs, float be, EaseType et, float t);
    engine::Task BlinkCurrent(bool fc, bool fa, float ae, bool fr, float re, bool fg, float ge, bool fb, float be,
                              EaseType et, float t);

    void StopBlink();
    void Clear();
    void Revert(bool doFlash);
    void Store();
    void StoreCurrent(engine::MeshRenderer* renderer);
    void StoreChilds(engine::SceneObject* transform);
    void DoFade(engine::MeshRenderer* renderer, float a, float r, float g, float b);
    void FadeChildren(engine::SceneObject* transform, float a, float r, float g, float b);
    void DoFadeCurrent(engine::MeshRenderer* renderer);
    void FadeChildrenCurrent(engine::SceneObject* transform);
    void DoUpdate();
    void update() override { DoUpdate(); }

private:
    struct Setup {
        bool fc, fa, fr, fg, fb;
        float als, ae, rs, re, gs, ge, bs, be;
        EaseType et;
        float pass;
        bool shared;
        std::string matProp;
        bool iflo;
        bool current, flash, blink;
    };
    engine::Task starter(Setup s);
    std::vector<engine::Material*> takingPart(engine::MeshRenderer* renderer);
    float eased(float start, float distance) const;
    template <class F>
    void walk(const F& visit);
};

// Fades the alpha of mesh renderers (through private copies of their materials) and of UI
// images, linearly in real time, forwards or backwards, announcing start and end by messages to
// its object.
class FadeEffect : public engine::Component {
public:
    std::optional<std::vector<engine::Handle<engine::MeshRenderer>>> targets;
    std::optional<std::vector<engine::Handle<engine::Image>>> targetPanels;
    std::optional<std::vector<engine::Handle<engine::Image>>> targetWidgets;
    engine::Handle<engine::SceneObject> masterTarget;
    bool masterIncludeInactive = true;
    float duration = 1.0f;
    float startAlpha = 1.0f;
    float endAlpha = 0.0f;
    std::string messageWhenStartOfFadeEffect;
    std::string messageWhenEndOfFadeEffect;
    std::function<void(engine::SceneObject*)> actionWhenEndOfFadeEffect;
    bool isStaticTargets = false;
    bool doFadeOnStart = false;
    std::string fadeMessage = "onFade";
    std::optional<std::map<std::int32_t, std::shared_ptr<engine::Material>>> materials;
    float startTime = 0.0f;
    bool isDoing = false;
    bool reversePlay = false;
    float currentAlpha = std::numeric_limits<float>::quiet_NaN();

    void start() override;
    void update() override;
    void doFadeEffect();
    void doFadeEffectReverse();
    void onMessage(const std::string& key);
    bool isFading() const { return isDoing; }
    bool isFadingOrWaiting() const;
    float getCurrentAlpha() const { return currentAlpha; }
    void stopFadeEffect() { isDoing = false; }
    void stopFadeEffect(float alpha);
    void stopFadeEffectValue(float alpha) { stopFadeEffect(alpha); }
    void stopFadeEffectAndResetToBegin() { stopFadeEffect(startAlpha); }
    void stopFadeEffectAndResetToEnd() { stopFadeEffect(endAlpha); }
    void setAlphaValue(float alpha);
    void buildMaterials();

private:
    void begin(bool reverse);
    void sendMessage(const std::string& message);
};
