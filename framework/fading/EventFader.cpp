/*
 * Two independent components that change material values over time. EventFader turns each public
 * fade call into one Setup for starter, which stores the settings and a frame later sets the flag
 * that lets DoUpdate advance and write eased values across the object tree. Fades from current
 * values read a snapshot back by position, so storing and fading must visit the same materials in
 * the same order. A flash or blink repeats the fade with its direction turned by Revert.
 * FadeEffect moves a single alpha by real time and writes it to material copies and UI images.
 */
#include "framework/fading/EventFader.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "framework/core/CommonUtility.h"
#include "framework/legacy/GameHandler.h"

namespace {

// The object's renderer, then (with children) every object below it, depth first.
template <class F>
void walkTree(engine::SceneObject* obj, bool children, const F& visit) {
    if (!obj) return;
    if (auto* r = obj->getComponent<engine::MeshRenderer>()) visit(r);
    if (!children) return;
    for (std::size_t i = 0; i < obj->childCount(); ++i) walkTree(obj->child(i), true, visit);
}

}  // namespace

template <class F>
void EventFader::walk(const F& visit) {
    walkTree(sceneObject(), fadeChildren, visit);
}

// Picks the materials that have the faded property, in the renderer's own order, which the
// snapshot positions rely on. The pointers own nothing and serve the current pass only.
std::vector<engine::Material*> EventFader::takingPart(engine::MeshRenderer* renderer) {
    std::vector<engine::Material*> out;
    const auto& list = useShared ? renderer->sharedMaterials() : renderer->materials();
    for (const auto& m : list)
        if (m && m->hasProperty(materialProperty)) out.push_back(m.get());
    return out;
}

float EventFader::eased(float start, float distance) const {
    const Ease::Function ease = interpolate ? interpolate : Ease::function(EaseType::Linear);
    return ease(start, distance, time, time2);
}

void EventFader::Clear() {
    isFloat = false;
    reverting = false;
    useShared = false;
    fading = false;
    flash = false;
    blink = false;
    useCurrent = false;
    materialProperty = "_Color";
}

// Setup comes by value so that it lives in the task across the one-frame wait. Clear runs first
// because it would wipe useShared, isFloat and materialProperty if it followed them; it also halts
// a running fade until the new one begins.
engine::Task EventFader::starter(Setup s) {
    Clear();
    fadeChildren = s.fc;
    fadeAlpha = s.fa, fadeRed = s.fr, fadeGreen = s.fg, fadeBlue = s.fb;
    if (s.current) {
        alphaEnd = s.ae, redEnd = s.re, greenEnd = s.ge, blueEnd = s.be;
    } else {
        alphaStart = s.als, alphaEnd = s.ae, alphaDistance = s.ae - s.als;
        redStart = s.rs, redEnd = s.re, redDistance = s.re - s.rs;
        greenStart = s.gs, greenEnd = s.ge, greenDistance = s.ge - s.gs;
        blueStart = s.bs, blueEnd = s.be, blueDistance = s.be - s.bs;
    }
    interpolate = Ease::function(s.et);
    time = 0.0f;
    time2 = s.pass;
    useShared = s.shared;
    materialProperty = s.matProp;
    isFloat = s.iflo;
    // Store reads fadeChildren, useShared, materialProperty and isFloat, so it has to follow their
    // assignment.
    if (s.current) Store();
    co_await engine::nextFrame();
    fading = true;
    useCurrent = s.current;
    flash = s.flash;
    blink = s.blink;
}

engine::Task EventFader::Fade(bool fc, bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs,
                              float ge, bool fb, float bs, float be, EaseType et, float t, bool shared,
                              std::string matProp, bool iflo) {
    // Setup is filled by position and groups the five flags ahead of the start and end pairs,
    // unlike the parameter list. The last three values are current, flash and blink.
    return starter(Setup{fc, fa, fr, fg, fb, als, ae, rs, re, gs, ge, bs, be, et, t, shared, std::move(matProp), iflo,
                         false, false, false});
}

engine::Task EventFader::FadeCurrent(bool fc, bool fa, float ae, bool fr, float re, bool fg, float ge, bool fb,
                                     float be, EaseType et, float t, bool shared, std::string matProp, bool iflo) {
    return starter(Setup{fc, fa, fr, fg, fb, 0, ae, 0, re, 0, ge, 0, be, et, t, shared, std::move(matProp), iflo, true,
                         false, false});
}

engine::Task EventFader::Flash(bool fc, bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs,
                               float ge, bool fb, float bs, float be, EaseType et, float t, bool shared,
                               std::string matProp, bool iflo) {
    // A flash is two legs of equal length, so each gets half of t: with t = 1 the fade takes 0.5
    // out and 0.5 back.
    return starter(Setup{fc, fa, fr, fg, fb, als, ae, rs, re, gs, ge, bs, be, et, t * 0.5f, shared, std::move(matProp),
                         iflo, false, true, false});
}

engine::Task EventFader::FlashCurrent(bool fc, bool fa, float ae, bool fr, float re, bool fg, float ge, bool fb,
                                      float be, EaseType et, float t, bool shared, std::string matProp, bool iflo) {
    return starter(Setup{fc, fa, fr, fg, fb, 0, ae, 0, re, 0, ge, 0, be, et, t * 0.5f, shared, std::move(matProp), iflo,
                         true, true, false});
}

engine::Task EventFader::Blink(bool fc, bool fa, float als, float ae, bool fr, float rs, float re, bool fg, float gs,
                               float ge, bool fb, float bs, float be, EaseType et, float t) {
    // Here t is the length of one leg, so a full cycle takes 2 * t. Flash is set along with blink
    // because it marks the outward leg.
    return starter(Setup{fc, fa, fr, fg, fb, als, ae, rs, re, gs, ge, bs, be, et, t, false, "_Color", false, false, true,
                         true});
}

engine::Task EventFader::BlinkCurrent(bool fc, bool fa, float ae, bool fr, float re, bool fg, float ge, bool fb,
                                      float be, EaseType et, float t) {
    return starter(Setup{fc, fa, fr, fg, fb, 0, ae, 0, re, 0, ge, 0, be, et, t, false, "_Color", false, true, true,
                         true});
}

// Does nothing while a snapshot of the same kind is held, so values part-way through a fade do not
// replace the stored ones.
void EventFader::Store() {
    if (isFloat ? currentFloats.has_value() : currentColors.has_value()) return;
    if (isFloat) currentFloats.emplace();
    else currentColors.emplace();
    walk([this](engine::MeshRenderer* r) { StoreCurrent(r); });
}

void EventFader::StoreCurrent(engine::MeshRenderer* renderer) {
    for (engine::Material* m : takingPart(renderer)) {
        if (isFloat) currentFloats->push_back(m->getFloat(materialProperty));
        else currentColors->push_back(m->getColor(materialProperty));
    }
}

void EventFader::StoreChilds(engine::SceneObject* transform) {
    walkTree(transform, true, [this](engine::MeshRenderer* r) { StoreCurrent(r); });
}

void EventFader::DoFade(engine::MeshRenderer* renderer, float a, float r, float g, float b) {
    for (engine::Material* m : takingPart(renderer)) {
        // A float property takes the alpha value and ignores the channel flags.
        if (isFloat) {
            m->setFloat(materialProperty, a);
            continue;
        }
        engine::Color c = m->getColor(materialProperty);
        if (fadeRed) c.r = r;
        if (fadeGreen) c.g = g;
        if (fadeBlue) c.b = b;
        if (fadeAlpha) c.a = a;
        m->setColor(materialProperty, c);
    }
}

void EventFader::FadeChildren(engine::SceneObject* transform, float a, float r, float g, float b) {
    walkTree(transform, true, [&](engine::MeshRenderer* renderer) { DoFade(renderer, a, r, g, b); });
}

// Uses up one stored value per material through currentIndex, which must be 0 when a pass begins.
// With two materials on the root and one on a child, the root reads entries 0 and 1 and the child
// entry 2.
void EventFader::DoFadeCurrent(engine::MeshRenderer* renderer) {
    // For a stored 0.8 and an end of 0.2, halfway along a linear curve gives 0.5 both ways; full
    // progress gives 0.2 going out and 0.8 when reverting.
    auto between = [this](float stored, float end) {
        return reverting ? eased(end, stored - end) : eased(stored, end - stored);
    };
    for (engine::Material* m : takingPart(renderer)) {
        if (isFloat) {
            if (!currentFloats || currentIndex >= static_cast<int>(currentFloats->size())) return;
            const float s = (*currentFloats)[static_cast<std::size_t>(currentIndex++)];
            m->setFloat(materialProperty, between(s, alphaEnd));
            continue;
        }
        if (!currentColors || currentIndex >= static_cast<int>(currentColors->size())) return;
        const engine::Color s = (*currentColors)[static_cast<std::size_t>(currentIndex++)];
        engine::Color c = m->getColor(materialProperty);
        if (fadeRed) c.r = between(s.r, redEnd);
        if (fadeGreen) c.g = between(s.g, greenEnd);
        if (fadeBlue) c.b = between(s.b, blueEnd);
        if (fadeAlpha) c.a = between(s.a, alphaEnd);
        m->setColor(materialProperty, c);
    }
}

void EventFader::FadeChildrenCurrent(engine::SceneObject* transform) {
    walkTree(transform, true, [this](engine::MeshRenderer* r) { DoFadeCurrent(r); });
}

// Writes the values before testing for the end, so the last pass of a leg runs at full progress
// and lands on the end value even when the frame overshoots time2.
void EventFader::DoUpdate() {
    if (!fading || GameHandler::IsGamePaused()) return;
    time += GameHandler::DeltaTime();
    if (useCurrent) {
        currentIndex = 0;
        walk([this](engine::MeshRenderer* r) { DoFadeCurrent(r); });
    } else {
        const float a = fadeAlpha ? eased(alphaStart, alphaDistance) : 1.0f;
        const float r = fadeRed ? eased(redStart, redDistance) : 1.0f;
        const float g = fadeGreen ? eased(greenStart, greenDistance) : 1.0f;
        const float b = fadeBlue ? eased(blueStart, blueDistance) : 1.0f;
        walk([&](engine::MeshRenderer* renderer) { DoFade(renderer, a, r, g, b); });
    }
    if (time < time2) return;
    // Flash is tested first: on a blink's outward leg both flags are set. Revert(false) clears
    // flash, so the next leg ends in the blink branch, where Revert(true) sets it again.
    if (flash) Revert(false);
    else if (blink) Revert(true);
    else {
        fading = false;
        currentColors.reset();
        currentFloats.reset();
    }
}

// Starts the next leg. A fade from current values only flips its direction, as its starts live in
// the snapshot; otherwise the ends are swapped and the distances recomputed, so 1 to 0 with
// distance -1 becomes 0 to 1 with distance 1.
void EventFader::Revert(bool doFlash) {
    if (useCurrent) {
        reverting = !doFlash;
    } else {
        std::swap(alphaStart, alphaEnd);
        alphaDistance = alphaEnd - alphaStart;
        std::swap(redStart, redEnd);
        redDistance = redEnd - redStart;
        std::swap(greenStart, greenEnd);
        greenDistance = greenEnd - greenStart;
        std::swap(blueStart, blueEnd);
        blueDistance = blueEnd - blueStart;
    }
    flash = doFlash;
    time = 0.0f;
}

// Puts back the values the blink began from, then ends it. Setting time to time2 with reverting on
// makes DoFadeCurrent write the stored values themselves.
void EventFader::StopBlink() {
    if (!blink) return;
    if (useCurrent) {
        reverting = true;
        currentIndex = 0;
        time = time2;
        walk([this](engine::MeshRenderer* r) { DoFadeCurrent(r); });
    } else {
        // During the outward leg flash is true and the original values are the starts; on the way
        // back Revert has swapped them into the ends.
        const float a = flash ? alphaStart : alphaEnd, r = flash ? redStart : redEnd;
        const float g = flash ? greenStart : greenEnd, b = flash ? blueStart : blueEnd;
        walk([&](engine::MeshRenderer* renderer) { DoFade(renderer, a, r, g, b); });
    }
    Clear();
}

// ---- FadeEffect ------------------------------------------------------------------------------

void FadeEffect::start() {
    if (doFadeOnStart) doFadeEffect();
}

void FadeEffect::sendMessage(const std::string& message) {
    if (message.empty()) return;
    if (auto action = CommonUtility::getAction(sceneObject(), message)) action();
}

// The start message goes out before the target check, so it is sent even when there is nothing to
// fade. A call during a running fade restarts it from its first alpha.
void FadeEffect::begin(bool reverse) {
    sendMessage(messageWhenStartOfFadeEffect);
    if (!targets && !targetPanels && !targetWidgets && !masterTarget.get()) return;
    setAlphaValue(reverse ? endAlpha : startAlpha);
    startTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    isDoing = true;
    reversePlay = reverse;
}

void FadeEffect::doFadeEffect() { begin(false); }
void FadeEffect::doFadeEffectReverse() { begin(true); }

void FadeEffect::onMessage(const std::string& key) {
    if (key == fadeMessage) doFadeEffect();
}

bool FadeEffect::isFadingOrWaiting() const { return isInvoking("doFadeEffect") || isDoing; }

void FadeEffect::stopFadeEffect(float alpha) {
    isDoing = false;
    setAlphaValue(alpha);
}

void FadeEffect::update() {
    if (!isDoing) return;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (now >= startTime + duration) {
        if (reversePlay) {
            setAlphaValue(startAlpha);
            reversePlay = false;
        } else {
            setAlphaValue(endAlpha);
        }
        // Cleared before the callbacks, so that a new fade begun by the action or the message is
        // not cancelled here afterwards.
        isDoing = false;
        if (actionWhenEndOfFadeEffect) actionWhenEndOfFadeEffect(sceneObject());
        sendMessage(messageWhenEndOfFadeEffect);
        return;
    }
    const float f = std::clamp(duration > 0.0f ? (now - startTime) / duration : 1.0f, 0.0f, 1.0f);
    const float from = reversePlay ? endAlpha : startAlpha, to = reversePlay ? startAlpha : endAlpha;
    setAlphaValue(from + (to - from) * f);
}

void FadeEffect::setAlphaValue(float alpha) {
    // Unless the targets are static, the materials are gathered again on every write, which picks
    // up renderers added or given another material since.
    if (!(isStaticTargets && materials)) buildMaterials();
    currentAlpha = alpha;
    if (materials)
        for (auto& [id, m] : *materials) {
            engine::Color c = m->color();
            c.a = alpha;
            m->setColor(c);
        }
    auto images = [alpha](const auto& list) {
        if (!list) return;
        for (const auto& h : *list)
            if (auto* image = h.get()) image->color.a = alpha;
    };
    images(targetPanels);
    images(targetWidgets);
}

// Gives each renderer a copy of its shared material, so the fade leaves the original untouched;
// renderers with the same original share one copy.
void FadeEffect::buildMaterials() {
    if (!materials) materials.emplace();
    std::vector<engine::MeshRenderer*> renderers;
    if (auto* master = masterTarget.get()) {
        std::function<void(engine::SceneObject*)> collect = [&](engine::SceneObject* o) {
            if (!masterIncludeInactive && !o->activeInHierarchy()) return;
            for (auto* r : o->getComponents<engine::MeshRenderer>()) renderers.push_back(r);
            for (std::size_t i = 0; i < o->childCount(); ++i) collect(o->child(i));
        };
        collect(master);
    }
    if (targets)
        for (const auto& h : *targets)
            if (auto* r = h.get()) renderers.push_back(r);
    for (engine::MeshRenderer* r : renderers) {
        auto shared = r->sharedMaterial();
        if (!shared) continue;
        const std::int32_t key = shared->instanceId();
        auto it = materials->find(key);
        if (it == materials->end()) {
            // Filed under two ids, the original's and its own: if original 10 has copy 11, a
            // renderer already holding 11 finds it on the next build instead of getting a copy of
            // the copy.
            auto copy = std::make_shared<engine::Material>(*shared);
            (*materials)[key] = copy;
            (*materials)[copy->instanceId()] = copy;
            it = materials->find(key);
        }
        r->setSharedMaterial(it->second);
    }
}
