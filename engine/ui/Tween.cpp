/*
 * Turns elapsed frame time into an eased factor that a subclass blends between its two ends.
 * update() counts the delay and duration and calls sample(), which clamps and eases the factor
 * before onSample(). On the last sample the subclasses assign the target itself, so no rounding
 * error is left.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float ease(TweenMethod method, float t) {
    switch (method) {
        case TweenMethod::Linear: return t;
        case TweenMethod::EaseIn: return t * t;
        case TweenMethod::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // Two parabolas meeting at one half: 0.25 gives 0.125 and 0.75 gives 0.875.
        case TweenMethod::EaseInOut: return t < 0.5f ? 2 * t * t : 1.0f - 2 * (1.0f - t) * (1.0f - t);
    }
    return t;
}
}  // namespace

void Tweener::play() {
    m_elapsed = 0.0f;
    setEnabled(true);
}

void Tweener::sample(float factor, bool finished) {
    factor = std::clamp(factor, 0.0f, 1.0f);
    // The last sample lands exactly on the target, whatever the curve.
    onSample(finished ? 1.0f : ease(method, factor), finished);
}

void Tweener::update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    m_elapsed += dt;
    float active = m_elapsed - delay;
    // Nothing is sampled during the delay, so the object keeps its current value until then.
    if (active < 0.0f) return;
    if (duration <= 0.0f || active >= duration) {
        sample(1.0f, true);
        // Disabled before the listeners run, so a listener that calls play() leaves the tween
        // enabled.
        setEnabled(false);
        onFinished.invoke();
        return;
    }
    sample(active / duration, false);
}

float TweenAlpha::value() const {
    SceneObject* o = sceneObject();
    if (auto* g = o->getComponent<CanvasGroup>()) return g->alpha;
    if (auto* g = o->getComponent<Graphic>()) return g->color.a;
    return 1.0f;
}

void TweenAlpha::setValue(float alpha) {
    SceneObject* o = sceneObject();
    // A canvas group takes precedence, and the graphics then keep their own alpha.
    if (auto* g = o->getComponent<CanvasGroup>()) {
        g->alpha = alpha;
        return;
    }
    for (Graphic* g : o->getComponents<Graphic>()) g->color.a = alpha;
}

void TweenAlpha::onSample(float e, bool finished) { setValue(finished ? to : from + (to - from) * e); }

void TweenScale::onSample(float e, bool finished) {
    sceneObject()->transform().localScale = finished ? to : from + (to - from) * e;
}

void TweenPosition::onSample(float e, bool finished) {
    glm::vec2 p = finished ? to : from + (to - from) * e;
    if (auto* rt = sceneObject()->getComponent<RectTransform>()) {
        rt->anchoredPosition = p;
    } else {
        sceneObject()->transform().localPosition.x = p.x;
        sceneObject()->transform().localPosition.y = p.y;
    }
}

}  // namespace engine
