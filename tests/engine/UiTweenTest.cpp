// Tweens of alpha, scale and position: exact end values, curves, delay, the finished listeners
// and the time scale.

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

using engine::SceneObject;
using engine::TweenAlpha;
using engine::TweenPosition;
using engine::TweenScale;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// The tests read the animated values back from these two components: anchoredPosition from the
// RectTransform and the alpha from the Image's colour. Scale is read from the object's own
// transform.
SceneObject* makeImageObject(const char* name) {
    auto* object = SceneObject::create(name);
    object->addComponent<engine::RectTransform>();
    object->addComponent<engine::Image>();
    return object;
}

}  // namespace

TEST(UiTweenTest, EachKindEndsExactlyOnItsTargetWhenTheStepDoesNotDivideTheDuration) {
    HarnessOptions options;
    options.step = 1.0 / 60.0;  // no number of steps lands on 0.29 s
    for (auto method : {engine::TweenMethod::Linear, engine::TweenMethod::EaseInOut}) {
        SCOPED_TRACE(static_cast<int>(method));
        Harness h(options);
        SceneObject* a = makeImageObject("A");
        SceneObject* s = makeImageObject("S");
        SceneObject* p = makeImageObject("P");
        // begin() takes just the object and the duration. The end points, the method and the
        // listeners are set afterwards, before the first frame runs.
        auto* alpha = engine::Tweener::begin<TweenAlpha>(a, 0.29f);
        alpha->from = 0.0f;
        alpha->to = 0.7f;
        auto* scale = engine::Tweener::begin<TweenScale>(s, 0.29f);
        scale->from = glm::vec3(0.95f);
        scale->to = glm::vec3(1.1f, 0.9f, 1.0f);
        auto* position = engine::Tweener::begin<TweenPosition>(p, 0.29f);
        position->from = {0, 0};
        position->to = {33.3f, -12.7f};
        int finished = 0;
        for (engine::Tweener* t : {static_cast<engine::Tweener*>(alpha), static_cast<engine::Tweener*>(scale),
                                   static_cast<engine::Tweener*>(position)}) {
            t->method = method;
            // All three tweens count into one variable, so a total of 3 stands for one call each.
            t->onFinished.add([&] { ++finished; });
        }

        h.frame(9);  // about halfway
        // Both methods share these checks, so they only bound the value; at 0.15 s of 0.29 s the
        // curves need not agree.
        float midAlpha = a->getComponent<engine::Image>()->color.a;
        EXPECT_GT(midAlpha, 0.0f);
        EXPECT_LT(midAlpha, 0.7f);
        EXPECT_GT(p->getComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f);
        EXPECT_EQ(finished, 0);

        h.frame(9);  // 18 steps: 0.3 s > 0.29 s
        // Exact equality is intended. The last step overshoots: 0.3 / 0.29 is about 1.034, and
        // without a clamp a linear alpha would end near 0.724 instead of 0.7.
        EXPECT_EQ(a->getComponent<engine::Image>()->color.a, 0.7f);
        EXPECT_EQ(alpha->value(), 0.7f);
        EXPECT_EQ(s->transform().localScale, glm::vec3(1.1f, 0.9f, 1.0f));
        EXPECT_EQ(p->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(33.3f, -12.7f));
        EXPECT_EQ(finished, 3);
        // A finished tween switches itself off but stays on the object.
        EXPECT_FALSE(alpha->enabled());

        h.frame(30);
        EXPECT_EQ(finished, 3);  // once each
    }
}

TEST(UiTweenTest, CurvesShapeTheMiddleNotTheEnds) {
    struct Case {
        engine::TweenMethod method;
        // Fraction of the way covered at t = 0.25: EaseIn gives t² = 0.0625, EaseOut 1 - 0.75² =
        // 0.4375, and EaseInOut 2t² = 0.125 in its first half.
        float atQuarter;
    } cases[] = {
        {engine::TweenMethod::Linear, 0.25f},
        {engine::TweenMethod::EaseIn, 0.0625f},
        {engine::TweenMethod::EaseOut, 0.4375f},
        {engine::TweenMethod::EaseInOut, 0.125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        Harness h;  // 1/64 s steps: 16 of them are exactly a quarter of a second
        SceneObject* o = makeImageObject("A");
        auto* t = engine::Tweener::begin<TweenPosition>(o, 1.0f);
        t->method = c.method;
        t->from = {0, 0};
        t->to = {100, -200};
        h.frame(16);
        glm::vec2 at = o->getComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(at.x, 100 * c.atQuarter, 1e-4f);
        EXPECT_NEAR(at.y, -200 * c.atQuarter, 1e-4f);
        // 16 + 48 steps are 64/64 s, exactly the duration, so reaching the end without passing it
        // must already give the target.
        h.frame(48);
        EXPECT_EQ(o->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(100, -200));
    }
}

TEST(UiTweenTest, DelayHoldsTheValueThenTheTweenRunsItsFullDuration) {
    Harness h;
    SceneObject* o = makeImageObject("A");
    auto* group = o->addComponent<engine::CanvasGroup>();  // a canvas group takes the alpha over its graphics
    auto* t = engine::Tweener::begin<TweenAlpha>(o, 0.25f);
    t->delay = 0.5f;
    t->from = 0.0f;
    t->to = 0.5f;
    int finished = 0;
    t->onFinished.add([&] { ++finished; });

    h.frame(31);  // just before the delay is over
    // The delay must not apply `from` early: the alpha would already be 0 here if it did.
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(o->getComponent<engine::Image>()->color.a, 1.0f);
    // 40 steps are 0.625 s. Less the 0.5 s delay that leaves 0.125 s, half the duration, so the
    // alpha is half of 0.5.
    h.frame(9);  // 0.125 s into the tween
    EXPECT_NEAR(group->alpha, 0.25f, 1e-5f);
    h.frame(7);  // one step short of the end
    EXPECT_LT(group->alpha, 0.5f);
    EXPECT_EQ(finished, 0);
    h.frame();
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(finished, 1);
    // The tween wrote to the group alone, so the image keeps its own alpha.
    EXPECT_EQ(o->getComponent<engine::Image>()->color.a, 1.0f);

    // Restarting plays it again from the start (without the delay begin() clears) and finishes once more.
    auto* again = engine::Tweener::begin<TweenAlpha>(o, 0.25f);
    // begin() hands back the tween already on the object. Its end points and its listener survive,
    // which is why neither is set again and the count goes on to 2.
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->delay, 0.0f);
    h.frame();
    // One step into the restarted tween: 0.5 * 0.015625 / 0.25 = 0.03125.
    EXPECT_NEAR(group->alpha, 0.5f * (1.0f / 64) / 0.25f, 1e-5f);
    h.frame(20);
    EXPECT_EQ(finished, 2);
}

TEST(UiTweenTest, TimeScaleZeroFreezesTweensUnlessTheyIgnoreIt) {
    Harness h;
    SceneObject* scaled = makeImageObject("Scaled");
    SceneObject* real = makeImageObject("Real");
    auto* frozen = engine::Tweener::begin<TweenScale>(scaled, 0.25f);
    frozen->from = glm::vec3(0.0f);
    frozen->to = glm::vec3(2.0f);
    auto* running = engine::Tweener::begin<TweenScale>(real, 0.25f);
    running->from = glm::vec3(0.0f);
    running->to = glm::vec3(2.0f);
    running->ignoreTimeScale = true;
    h.frame(4);
    // Taken part of the way through (4 of 16 steps), so a tween that moved on, jumped to its end
    // or reset would all show as a difference.
    const glm::vec3 before = scaled->transform().localScale;

    engine::Time::setTimeScale(0.0f);
    // A full second of real steps, far more than the 12 the unscaled tween still needs.
    h.frame(64);
    EXPECT_EQ(scaled->transform().localScale, before);
    EXPECT_TRUE(frozen->enabled());
    EXPECT_EQ(real->transform().localScale, glm::vec3(2.0f));
    EXPECT_FALSE(running->enabled());

    engine::Time::setTimeScale(1.0f);
    // 4 + 12 steps make exactly 0.25 s, so the tween finishes here only if it kept its progress
    // and counted none of the frozen time.
    h.frame(12);
    EXPECT_EQ(scaled->transform().localScale, glm::vec3(2.0f));
    EXPECT_FALSE(frozen->enabled());
}
