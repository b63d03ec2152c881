/*
 * Runs each faded scene change as one coroutine that raises a layer's alpha, loads the level,
 * awaits any extra work and lowers the alpha again. The constructors call startTransition, which
 * passes a copy of the transition to the task and hands that task to CommonUtility. Overlay, cover
 * and tween are kept as handles and fetched anew after each wait, since they may be gone by then.
 * Only the base form swaps without a task.
 */
#include "framework/fading/SceneTransition.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tween.h"
#include "framework/app/GameApplication.h"
#include "framework/core/CommonUtility.h"
#include "framework/logging/Debug.h"
#include "framework/popups/PanelInstantManager.h"

namespace {

using FadeInOut = SceneTransition::FadeInOut;
using FadeInOutManual = SceneTransition::FadeInOutManual;
using FadeInOutPanelInstance = SceneTransition::FadeInOutPanelInstance;

void host(engine::Task task) { CommonUtility::Instance()->startTask(std::move(task)); }

// self is a copy held by the coroutine. Copying does not run the constructors that start a
// transition, so no second one begins.
engine::Task fadeInOutTask(FadeInOut self) {
    engine::Handle<engine::TweenAlpha> tween(CommonUtility::getAlphaModalEffect());
    self.beginTransition();
    CommonUtility::resetTweenAlpha(tween.get(), 1.0f, self.fadeInTime, true, true, true);
    co_await engine::seconds(self.fadeInTime);
    // The timed wait alone does not prove the tween has finished, so its value is polled too. The
    // check comes before the frame wait, so the swap happens a frame after the overlay was seen at
    // 1.
    for (;;) {
        // Without an overlay the check passes at once.
        auto* t = tween.get();
        const bool covered = !t || t->value() >= 1.0f;
        co_await engine::nextFrame();
        if (covered) break;
    }
    self.swapScene();
    CommonUtility::resetTweenAlpha(tween.get(), 0.0f, self.fadeOutTime, true, true, true);
    co_await engine::seconds(self.fadeOutTime);
    self.endTransition();
}

engine::Task fadeInOutManualTask(FadeInOutManual self) {
    engine::Handle<engine::TweenAlpha> tween(CommonUtility::getAlphaModalEffect());
    self.beginTransition();
    CommonUtility::resetTweenAlpha(tween.get(), 1.0f, self.fadeInTime, true, true, true);
    co_await engine::seconds(self.fadeInTime);
    // Relies on the timed wait alone, without polling the tween. The overlay's fade-out begins
    // only after the works have ended.
    self.swapScene();
    if (self.fadeWorks) co_await SceneTransition::runWorks(self.fadeWorks);
    CommonUtility::resetTweenAlpha(tween.get(), 0.0f, self.fadeOutTime, true, true, true);
    co_await engine::seconds(self.fadeOutTime);
    self.endTransition();
}

struct Cover {
    engine::Handle<engine::SceneObject> object;
    engine::Handle<engine::TweenAlpha> tween;
};

// The popup canvas's cover with its alpha tween (added when the canvas has none); nothing
// without a popup canvas.
Cover findCover() {
    Cover c;
    GameModelPanelInstant* canvas = PanelInstantManager::GetInstant();
    engine::SceneObject* cover = canvas ? canvas->objGlobalConcentrate.get() : nullptr;
    if (!cover) return c;
    c.object = cover;
    auto* tween = cover->getComponent<engine::TweenAlpha>();
    if (!tween) {
        tween = cover->addComponent<engine::TweenAlpha>();
        // Keeps a newly added tween from playing before the fade sets it up.
        if (tween) tween->setEnabled(false);
    }
    c.tween = tween;
    return c;
}

float coverAlpha(const Cover& c) {
    engine::SceneObject* o = c.object.get();
    auto* image = o ? o->getComponent<engine::Graphic>() : nullptr;
    return image ? image->color.a : 0.0f;
}

engine::Task fadeInOutPanelTask(FadeInOutPanelInstance self) {
    Cover cover = findCover();
    if (auto* o = cover.object.get()) o->setActive(true);
    CommonUtility::resetTweenAlphaEx(cover.tween.get(), coverAlpha(cover), 1.0f, self.fadeInTime, true, true, true);
    co_await engine::seconds(self.fadeInTime);
    self.swapScene();
    if (self.fadeWorks) co_await SceneTransition::runWorks(self.fadeWorks);
    CommonUtility::resetTweenAlphaEx(cover.tween.get(), 1.0f, 0.0f, self.fadeOutTime, true, true, true);
    co_await engine::seconds(self.fadeOutTime);
    if (auto* o = cover.object.get()) o->setActive(false);
}

}  // namespace

void SceneTransition::TransitionEffectBase::beginTransition() { CommonUtility::setInputBlockForModal(true); }

void SceneTransition::TransitionEffectBase::endTransition() { CommonUtility::setInputBlockForModal(false); }

void SceneTransition::TransitionEffectBase::startTransition() {
    beginTransition();
    swapScene();
    endTransition();
}

// A negative index selects loading by name, which is why the name constructor sets -1.
void SceneTransition::TransitionEffectBase::swapScene() {
    if (levelIndex < 0) GameApplication::LoadLevel(levelName.value_or(std::string()));
    else GameApplication::LoadLevel(levelIndex);
}

SceneTransition::FadeInOut::FadeInOut(int index, float in, float out)
    : TransitionEffectBase(index), fadeInTime(in), fadeOutTime(out) {
    // Called from this constructor's body, once the times are set. From the base constructor the
    // virtual call would reach the base form and swap at once, without a fade.
    startTransition();
}

SceneTransition::FadeInOut::FadeInOut(std::string name, float in, float out)
    : TransitionEffectBase(std::move(name)), fadeInTime(in), fadeOutTime(out) {
    startTransition();
}

void SceneTransition::FadeInOut::startTransition() { host(fadeInOutTask(*this)); }

SceneTransition::FadeInOutManual::FadeInOutManual(int index, float in, float out, Works works)
    : TransitionEffectBase(index), fadeInTime(in), fadeOutTime(out), fadeWorks(std::move(works)) {
    startTransition();
}

SceneTransition::FadeInOutManual::FadeInOutManual(std::string name, float in, float out, Works works)
    : TransitionEffectBase(std::move(name)), fadeInTime(in), fadeOutTime(out), fadeWorks(std::move(works)) {
    startTransition();
}

void SceneTransition::FadeInOutManual::startTransition() { host(fadeInOutManualTask(*this)); }

SceneTransition::FadeInOutPanelInstance::FadeInOutPanelInstance(int index, float in, float out, Works works)
    : TransitionEffectBase(index), fadeInTime(in), fadeOutTime(out), fadeWorks(std::move(works)) {
    startTransition();
}

SceneTransition::FadeInOutPanelInstance::FadeInOutPanelInstance(std::string name, float in, float out, Works works)
    : TransitionEffectBase(std::move(name)), fadeInTime(in), fadeOutTime(out), fadeWorks(std::move(works)) {
    startTransition();
}

void SceneTransition::FadeInOutPanelInstance::startTransition() { host(fadeInOutPanelTask(*this)); }

// Logs the tween's value beside the cover's alpha on frames where that alpha is neither 0 nor 1,
// and ends once the cover is gone or switched off.
engine::Task SceneTransition::FadeInOutPanelInstance::test() {
    Cover cover = findCover();
    for (;;) {
        engine::SceneObject* o = cover.object.get();
        if (!o || !o->activeSelf()) co_return;
        const float alpha = coverAlpha(cover);
        if (alpha != 0.0f && alpha != 1.0f) {
            auto* t = cover.tween.get();
            Debug::Log(fmt::format("{0} - {1}", t ? t->value() : 0.0f, alpha));
        }
        co_await engine::nextFrame();
    }
}

// works is taken by value and stays in this frame until its task is done, because a coroutine made
// from a lambda still reads its captures from the function object. An empty works ends at once.
engine::Task SceneTransition::runWorks(Works works) {
    if (!works) co_return;
    engine::TaskHandle handle = CommonUtility::Instance()->startTask(works());
    co_await engine::waitUntil([handle] { return handle.done(); });
}
