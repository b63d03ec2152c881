// Widgets that scale, fill, fade, drift, shake and animate UI elements every frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/CanvasShaker.h"
#include "framework/widgets/ImageMoveAndAlpha.h"
#include "framework/widgets/PanelShaker.h"
#include "framework/widgets/ScaleAction.h"
#include "framework/widgets/ScaleControl.h"
#include "framework/widgets/ScaleUpdown.h"
#include "framework/widgets/SimpleSpriteAnimation.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Seconds per harness frame. 1/64 is exact in binary floating point, so steps built from it add up
// without rounding for many speeds used below, and several checks can compare exactly.
constexpr float kStep = 1.0f / 64.0f;

// GoogleTest builds a new fixture for each test, so every test gets its own harness and canvas.
// The harness is a member and therefore exists before SetUp creates the first object.
struct MotionWidgetTest : ::testing::Test {
    Harness h;
    SceneObject* canvas = nullptr;
    void SetUp() override {
        canvas = SceneObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    // Makes a canvas child with a RectTransform. Names may repeat, as they do in the loops over
    // cases, because the tests work with the returned pointer and do not search by name.
    SceneObject* element(const char* name, glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100}) {
        SceneObject* o = SceneObject::create(name, canvas);
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    // Reads x alone, which is enough while the widgets scale all axes alike. Tests that care about
    // the other axes compare the whole vector.
    static float scaleOf(const SceneObject* o) { return o->transform().localScale.x; }
};

// A sprite without a texture: the tests tell sprites apart by name and draw nothing from them.
engine::SpriteRef sprite(const char* name) {
    return std::make_shared<engine::Sprite>(engine::Sprite{nullptr, engine::Rect{0, 0, 10, 10}, 1.0f, name});
}

}  // namespace

// ---- ScaleAction -------------------------------------------------------------------------

TEST_F(MotionWidgetTest, ScaleActionMovesToItsTargetWithoutOvershoot) {
    struct Case {
        float from, to, speed;
        float afterOneFrame;
        // The distance divided by speed * kStep, rounded up. For 0.5 to 1 at 1/s that is 0.5 /
        // (1/64) = 32, and for 1 to 1.25 at 4/s it is 0.25 / (4/64) = 4.
        int framesToTarget;
    };
    // 1.7 -> 1 at 2/s: 0.7 / (2/64) = 22.4, so the 23rd frame lands on 1 (0.36 s, the first
    // frame after 0.35 s).
    for (const Case& c : {Case{1.7f, 1.0f, 2.0f, 1.7f - 2 * kStep, 23}, Case{0.5f, 1.0f, 1.0f, 0.5f + kStep, 32},
                          Case{1.0f, 1.25f, 4.0f, 1.0f + 4 * kStep, 4}}) {
        SCOPED_TRACE(c.from);
        SceneObject* star = element("Star");
        auto* action = star->addComponent<ScaleAction>();
        // Gives the new component one frame before Action is called, so the frames counted below
        // are those of the movement alone.
        h.frame();
        action->Action(c.from, c.to, c.speed);
        EXPECT_FLOAT_EQ(scaleOf(star), 1.0f);  // applied by the next frame's step, not at once
        h.frame();
        EXPECT_FLOAT_EQ(scaleOf(star), c.afterOneFrame);
        // Starts at 1 because the frame checked just above was already the first step.
        int frames = 1;
        // The exact comparison relies on the action setting the target value itself on its last
        // step, since adding steps of 2/64 to 1.7 would never meet 1. The limit of 200 ends the
        // loop if the target is missed, and the frame count then fails.
        while (action->m_fNowScale != c.to && frames < 200) {
            float before = action->m_fNowScale;
            h.frame();
            ++frames;
            // Never past the target.
            if (c.to < c.from) {
                EXPECT_GE(action->m_fNowScale, c.to) << before;
            } else {
                EXPECT_LE(action->m_fNowScale, c.to) << before;
            }
        }
        EXPECT_EQ(frames, c.framesToTarget);
        // Compares the whole vector, so y and z must have followed x.
        EXPECT_EQ(star->transform().localScale, glm::vec3(c.to));
    }
}

TEST_F(MotionWidgetTest, ScaleActionAtRestLeavesTheScaleAlone) {
    SceneObject* star = element("Star");
    auto* action = star->addComponent<ScaleAction>();
    // Set from outside before any Action. A component that wrote its own scale every frame would
    // put this back.
    star->transform().localScale = glm::vec3(3.0f);
    h.frame(5);
    EXPECT_EQ(star->transform().localScale, glm::vec3(3.0f));
    // Start and target are equal, so there is no movement to make: the 2.0 is never applied and
    // the scale stays at 3.
    action->Action(2.0f, 2.0f, 1.0f);
    h.frame(5);
    EXPECT_EQ(star->transform().localScale, glm::vec3(3.0f));
}

// ---- ScaleControl ------------------------------------------------------------------------

TEST_F(MotionWidgetTest, ScaleControlSizesOneSideByTheClampedFraction) {
    // The expected side is the full side times the fraction limited to 0..1: 600 * 0.25 = 150, 40
    // * 0.5 = 20, -0.5 gives 0 and 1.7 gives the full side. The other side must not change.
    struct Case {
        ScaleControl::SCALE_TYPE type;
        float scale;
        glm::vec2 size;
    };
    for (const Case& c : {Case{ScaleControl::SCALE_TYPE::WIDTH, -0.5f, {0, 40}},
                          Case{ScaleControl::SCALE_TYPE::WIDTH, 0.0f, {0, 40}},
                          Case{ScaleControl::SCALE_TYPE::WIDTH, 0.25f, {150, 40}},
                          Case{ScaleControl::SCALE_TYPE::WIDTH, 1.7f, {600, 40}},
                          Case{ScaleControl::SCALE_TYPE::HEIGHT, -0.5f, {600, 0}},
                          Case{ScaleControl::SCALE_TYPE::HEIGHT, 0.5f, {600, 20}},
                          Case{ScaleControl::SCALE_TYPE::HEIGHT, 1.0f, {600, 40}},
                          Case{ScaleControl::SCALE_TYPE::HEIGHT, 1.7f, {600, 40}}}) {
        SCOPED_TRACE(::testing::Message() << engine::enumName(c.type) << " " << c.scale);
        SceneObject* bar = element("Bar", {0, 0}, {600, 40});
        auto* gauge = bar->addComponent<ScaleControl>();
        // Chosen before the first frame, because the side decides which length is taken as the
        // full one.
        gauge->scaleType = c.type;
        h.frame();
        // Without this call a gauge that measured the current size each time would pass. Here it
        // would take the shortened 60 as full and give 60 * 0.25 = 15 instead of 150.
        gauge->SetScale(0.1f);  // the full length stays what it was at start
        gauge->SetScale(c.scale);
        EXPECT_EQ(bar->getComponent<engine::RectTransform>()->size(), c.size);
    }
}

TEST_F(MotionWidgetTest, ScaleControlSetBeforeStartMeasuresTheFullSize) {
    SceneObject* bar = element("Bar", {0, 0}, {600, 40});
    auto* gauge = bar->addComponent<ScaleControl>();
    gauge->scaleType = ScaleControl::SCALE_TYPE::WIDTH;
    // No frame has run yet, so SetScale has to measure the full length itself before it shortens
    // the bar.
    gauge->SetScale(0.5f);
    EXPECT_EQ(bar->getComponent<engine::RectTransform>()->size(), glm::vec2(300, 40));
    h.frame();  // start must not take the half bar as the full length
    // Back to 600. Had start measured again, the full length would now be 300 and this call would
    // leave the bar at half.
    gauge->SetScale(1.0f);
    EXPECT_EQ(bar->getComponent<engine::RectTransform>()->size(), glm::vec2(600, 40));
}

TEST_F(MotionWidgetTest, ScaleControlInitRereadsTheFullLength) {
    SceneObject* bar = element("Bar", {0, 0}, {600, 40});
    auto* gauge = bar->addComponent<ScaleControl>();
    h.frame();
    // The type is left at its default, which measures the height: 40, not 600.
    EXPECT_FLOAT_EQ(gauge->fMaxSize, 40);
    bar->getComponent<engine::RectTransform>()->sizeDelta = {600, 80};
    // Changing sizeDelta does not reach the stored length; Init reads it again. Half of the new 80
    // is 40, while the old length would have given 20.
    gauge->Init();
    gauge->SetScale(0.5f);
    EXPECT_EQ(bar->getComponent<engine::RectTransform>()->size(), glm::vec2(600, 40));
}

// ---- ScaleUpdown -------------------------------------------------------------------------

TEST_F(MotionWidgetTest, ScaleUpdownWithoutDelayNeverWaits) {
    SceneObject* badge = element("Badge");
    // All values stay at their defaults: from 1.0 to 1.1 at 1/s, with no delay at the small end.
    auto* pulse = badge->addComponent<ScaleUpdown>();
    std::vector<ScaleUpdown::eScaleUpDown> states;
    // 64 * 3 frames are three seconds.
    for (int i = 0; i < 64 * 3; ++i) {
        h.frame();
        EXPECT_NE(pulse->m_scaleState, ScaleUpdown::eScaleUpDown::wait);
        EXPECT_GE(scaleOf(badge), 1.0f);
        EXPECT_LE(scaleOf(badge), 1.1f);
        // Stores a state only when it differs from the last one, so the size of the list counts
        // the turns, not the frames.
        if (states.empty() || states.back() != pulse->m_scaleState) states.push_back(pulse->m_scaleState);
    }
    // 0.1 at 1/s is 6.4 frames a way: several turns in three seconds.
    EXPECT_GE(states.size(), 10u);
}

TEST_F(MotionWidgetTest, ScaleUpdownPausesAtTheSmallEnd) {
    SceneObject* badge = element("Badge");
    auto* pulse = badge->addComponent<ScaleUpdown>();
    pulse->m_fTargetScale_Up = 1.5f;
    pulse->m_fScaleSpeed = 4.0f;
    pulse->m_fWaitDelay = 0.5f;
    // Up 0.5 at 4/s: 8 frames; down again: 8 frames; then the pause.
    h.frame(8);
    // The frame that reaches the top also switches the state to down, so no frame is spent resting
    // there. The small end does the same with wait.
    EXPECT_FLOAT_EQ(scaleOf(badge), 1.5f);
    EXPECT_EQ(pulse->m_scaleState, ScaleUpdown::eScaleUpDown::down);
    h.frame(8);
    EXPECT_FLOAT_EQ(scaleOf(badge), 1.0f);
    EXPECT_EQ(pulse->m_scaleState, ScaleUpdown::eScaleUpDown::wait);
    badge->transform().localScale = glm::vec3(0.9f);  // the pause must not touch the scale
    // 31 of the 32 frames of the pause. The next frame ends it and changes the state but does not
    // scale yet, which is why one more frame is needed before the check below.
    h.frame(31);
    EXPECT_EQ(pulse->m_scaleState, ScaleUpdown::eScaleUpDown::wait);
    EXPECT_FLOAT_EQ(scaleOf(badge), 0.9f);
    h.frame();  // 32 frames = 0.5 s
    EXPECT_EQ(pulse->m_scaleState, ScaleUpdown::eScaleUpDown::up);
    h.frame();
    // The widget goes on from the scale it keeps itself, 1 + 4/64 = 1.0625. Continuing from the
    // 0.9 written from outside would give 0.9625.
    EXPECT_FLOAT_EQ(scaleOf(badge), 1.0f + 4 * kStep);
}

// ---- ImageMoveAndAlpha -------------------------------------------------------------------

TEST_F(MotionWidgetTest, ImageMoveAndAlphaDriftsAndFades) {
    using Move = ImageMoveAndAlpha::ImageMove;
    using Alpha = ImageMoveAndAlpha::ImageAlpha;
    // A quarter second is 16 frames. From {50, 20}, Up at 60/s adds 15 to y and gives 35; Left at
    // 40/s takes 10 from x and gives 40. Alpha goes from 1 down or from 0 up by a quarter of its
    // speed. Stay must ignore its move speed of 60.
    struct Case {
        Alpha alpha;
        float alphaSpeed;
        Move move;
        float moveSpeed;
        glm::vec2 afterQuarterSecond;
        float alphaAfterQuarter;
    };
    for (const Case& c : {Case{Alpha::Down, 2.0f, Move::Up, 60.0f, {50, 35}, 0.5f},
                          Case{Alpha::Down, 1.0f, Move::Left, 40.0f, {40, 20}, 0.75f},
                          Case{Alpha::Down, 1.0f, Move::Right, 40.0f, {60, 20}, 0.75f},
                          Case{Alpha::Down, 1.0f, Move::Down, 40.0f, {50, 10}, 0.75f},
                          Case{Alpha::Up, 2.0f, Move::Stay, 60.0f, {50, 20}, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << engine::enumName(c.alpha) << " " << engine::enumName(c.move));
        SceneObject* gain = element("Gain", {50, 20});
        // Hidden first, to show that Action activates the object itself.
        gain->setActive(false);
        gain->addComponent<engine::Image>();
        auto* effect = gain->addComponent<ImageMoveAndAlpha>();
        effect->Action(c.alpha, c.alphaSpeed, c.move, c.moveSpeed);
        EXPECT_TRUE(gain->activeSelf());
        // Action writes the starting alpha at once, so the element does not appear for a frame
        // with an old value.
        EXPECT_FLOAT_EQ(gain->getComponent<engine::Image>()->alpha(), c.alpha == Alpha::Down ? 1.0f : 0.0f);
        h.advance(0.25);
        // Exact equality holds because the steps, 60/64 and 40/64, have no rounding error.
        EXPECT_EQ(gain->getComponent<engine::RectTransform>()->anchoredPosition, c.afterQuarterSecond);
        EXPECT_FLOAT_EQ(gain->getComponent<engine::Image>()->alpha(), c.alphaAfterQuarter);
        // None of the fades has finished: the fastest, at 2 a second, is only half way.
        EXPECT_TRUE(effect->m_isMove);
    }
}

TEST_F(MotionWidgetTest, ImageMoveAndAlphaFadeOutEndsInactiveAndFadeInEndsVisible) {
    using Move = ImageMoveAndAlpha::ImageMove;
    using Alpha = ImageMoveAndAlpha::ImageAlpha;
    SceneObject* bubble = element("Bubble", {0, 100});
    bubble->setActive(false);
    bubble->addComponent<engine::Image>();
    auto* effect = bubble->addComponent<ImageMoveAndAlpha>();

    effect->Action(Alpha::Down, 2.0f, Move::Up, 60.0f);
    h.advance(0.5);  // alpha reaches 0 on the 32nd frame
    // The end of a fade to 0 hides the object, while the fade to 1 further down leaves it shown.
    // Both clear m_isMove.
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FALSE(effect->m_isMove);
    EXPECT_FLOAT_EQ(bubble->getComponent<engine::Image>()->alpha(), 0.0f);
    // 100 + 60 * 0.5 = 130: the drift runs for as long as the fade and is not undone when the
    // object is hidden.
    EXPECT_FLOAT_EQ(bubble->getComponent<engine::RectTransform>()->anchoredPosition.y, 130.0f);

    // Again from the rest position, not from where the last one ended.
    effect->Action(Alpha::Up, 4.0f, Move::Stay, 0.0f);
    EXPECT_TRUE(bubble->activeSelf());
    // Checked before a frame has run, so it is Action that puts the element back at its rest
    // position.
    EXPECT_EQ(bubble->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(0, 100));
    // At 4 a second the fade is over after 16 frames. The other 16 show that alpha stays at 1 and
    // the object stays active.
    h.advance(0.5);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_FALSE(effect->m_isMove);
    EXPECT_FLOAT_EQ(bubble->getComponent<engine::Image>()->alpha(), 1.0f);
    EXPECT_EQ(bubble->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(0, 100));
}

TEST_F(MotionWidgetTest, ImageMoveAndAlphaKeepsItsFirstRestPosition) {
    SceneObject* gain = element("Gain", {5, 6});
    gain->setActive(false);
    gain->addComponent<engine::Image>()->color = engine::Color{0.2f, 0.4f, 0.6f, 0.3f};
    auto* effect = gain->addComponent<ImageMoveAndAlpha>();
    // The rest position {5, 6} is known by the end of this call at the latest.
    effect->Action(ImageMoveAndAlpha::ImageAlpha::Up, 1.0f, ImageMoveAndAlpha::ImageMove::Up, 10.0f);
    // The fade changes alpha only.
    EXPECT_EQ(gain->getComponent<engine::Image>()->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    // Moves the element away from rest. InitValue must not take this as a new rest position, or
    // repeated effects would start from wherever the last one had drifted.
    gain->getComponent<engine::RectTransform>()->anchoredPosition = {99, 99};
    effect->InitValue();
    EXPECT_EQ(effect->m_vInitPos, glm::vec2(5, 6));
}

// ---- PanelShaker -------------------------------------------------------------------------

TEST_F(MotionWidgetTest, PanelShakerShakesForItsTimeAndEndsAtRest) {
    SceneObject* panel = element("Stars", {30, -40});
    auto* shaker = panel->addComponent<PanelShaker>();
    auto* rt = panel->getComponent<engine::RectTransform>();
    // One frame at rest before the shaking begins, so the offsets below are measured from a
    // settled panel.
    h.frame();
    shaker->VibrateForTime(0.2f);
    int shaken = 0;
    // 40 frames go well past the end, so the limit is also checked on the frames after the
    // shaking.
    for (int i = 0; i < 40; ++i) {
        h.frame();
        glm::vec2 offset = rt->anchoredPosition - glm::vec2(30, -40);
        // shakeAmount is a radius around the rest position, not a limit for each axis. The small
        // addition allows for float rounding.
        EXPECT_LE(std::hypot(offset.x, offset.y), shaker->shakeAmount + 1e-4f);
        if (shaker->m_isShaking) ++shaken;
    }
    // 0.2 s is 12.8 frames: 13 shaking frames, then one more that puts it back.
    EXPECT_EQ(shaken, 13);
    EXPECT_FALSE(shaker->m_isShaking);
    // Exact, so the end must assign the stored position rather than take the last offset away
    // again. The remaining time likewise ends at exactly 0, not slightly below it.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(30, -40));
    EXPECT_EQ(shaker->shakeTime, 0.0f);
}

TEST_F(MotionWidgetTest, PanelShakerMovesEveryShakingFrameAndANewCallReplacesTheTime) {
    SceneObject* panel = element("Stars");
    auto* shaker = panel->addComponent<PanelShaker>();
    auto* rt = panel->getComponent<engine::RectTransform>();
    h.frame();
    shaker->VibrateForTime(1.0f);
    std::vector<glm::vec2> seen;
    for (int i = 0; i < 8; ++i) {
        h.frame();
        seen.push_back(rt->anchoredPosition);
    }
    int distinct = 0;
    // Eight samples make seven neighbouring pairs. Each comparison adds 1 when the panel moved,
    // and the bound of 6 lets one pair be equal.
    for (std::size_t i = 1; i < seen.size(); ++i) distinct += seen[i] != seen[i - 1];
    EXPECT_GE(distinct, 6);
    // After 8 frames 56/64 s are still left. The new time replaces them: one frame shakes and the
    // second restores the panel. If the times were added, it would still be shaking.
    shaker->VibrateForTime(kStep);
    h.frame(2);
    EXPECT_FALSE(shaker->m_isShaking);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0));
}

// ---- CanvasShaker ------------------------------------------------------------------------

TEST_F(MotionWidgetTest, CanvasShakerShakesInSpaceAndReturnsToRest) {
    SceneObject* world = SceneObject::create("World");
    // An offset parent makes world and local positions differ, so mixing the two up would show.
    // The board rests at {1, 2, 3} locally and at {11, 2, 3} in the world.
    world->transform().localPosition = {10, 0, 0};
    SceneObject* board = SceneObject::create("Board", world);
    board->transform().localPosition = {1, 2, 3};
    auto* first = board->addComponent<CanvasShaker>();
    EXPECT_EQ(CanvasShaker::Instance(), first);
    auto* later = SceneObject::create("Other")->addComponent<CanvasShaker>();
    EXPECT_EQ(CanvasShaker::Instance(), later);  // the last one created

    h.frame();
    // Called on the first shaker although Instance() is now the other one: a shaker works on its
    // own object whether or not it is the current instance.
    first->VibrateForTime(0.1f);
    const glm::vec3 rest(11, 2, 3);
    bool moved = false;
    // 0.1 s is 6.4 frames, so 20 frames include the shaking and the return.
    for (int i = 0; i < 20; ++i) {
        h.frame();
        glm::vec3 p = board->worldPosition();
        EXPECT_LE(glm::length(p - rest), first->shakeAmount + 1e-4f);
        // Stays true once a frame has moved the board, because single frames may fall close to the
        // rest position.
        moved = moved || glm::length(p - rest) > 1e-4f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(first->m_isShaking);
    EXPECT_NEAR(glm::length(board->worldPosition() - rest), 0.0f, 1e-5f);
    // The local position is checked as well as the world one. Both checks allow a small error, as
    // converting between the two spaces can round.
    EXPECT_NEAR(glm::length(board->transform().localPosition - glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
}

// ---- SimpleSpriteAnimation ---------------------------------------------------------------

TEST_F(MotionWidgetTest, SpriteAnimationStepsAtItsFrameRateAndWraps) {
    SceneObject* coin = element("Coin");
    auto* image = coin->addComponent<engine::Image>();
    auto* anim = coin->addComponent<SimpleSpriteAnimation>();
    // The array is filled after the component is added but before the first frame, which is the
    // first to show a sprite.
    anim->m_arraySprite = {sprite("a"), sprite("b"), sprite("c")};
    // 16 frames a second at 64 rendered frames a second: a change every 4th frame.
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        h.frame();
        // The dash stands for a missing sprite, so a failure shows up in the compared list instead
        // of following a null pointer.
        names.push_back(image->sprite ? image->sprite->name : "-");
    }
    // The first change comes on the 4th frame, when 4/64 s reaches the 1/16 s of one sprite, so
    // "a" is seen three times at first and four times after the wrap from "c".
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a", "a", "b", "b", "b", "b", "c", "c", "c", "c", "a", "a", "a",
                                               "a", "b"}));
}

TEST_F(MotionWidgetTest, SpriteAnimationChangesAtMostOneFramePerRenderedFrame) {
    SceneObject* coin = element("Coin");
    auto* image = coin->addComponent<engine::Image>();
    auto* anim = coin->addComponent<SimpleSpriteAnimation>();
    // One rendered frame lasts 1/64 s, or 3.125 sprite frames at this rate. The index still moves
    // by one, so no sprite is skipped, and the first frame already shows "b".
    anim->m_nFramePerSeconds = 200;  // faster than the frames are drawn
    anim->m_arraySprite = {sprite("a"), sprite("b"), sprite("c"), sprite("d")};
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        h.frame();
        names.push_back(image->sprite->name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "d", "a", "b"}));
}

TEST_F(MotionWidgetTest, SpriteAnimationWithoutSpritesShowsNothingAndKeepsCounting) {
    // Each case takes away one thing the animation needs: its sprites, its image or its frame
    // rate. None of them may stop the component from updating.
    struct Case {
        const char* name;
        bool image;
        int fps;
    };
    for (const Case& c : {Case{"no sprites", true, 16}, Case{"no image", false, 16}, Case{"no frame rate", true, 0}}) {
        SCOPED_TRACE(c.name);
        SceneObject* coin = element("Coin");
        engine::Image* image = c.image ? coin->addComponent<engine::Image>() : nullptr;
        auto* anim = coin->addComponent<SimpleSpriteAnimation>();
        anim->m_nFramePerSeconds = c.fps;
        // The case "no sprites" leaves the array empty; the other two need sprites so that only
        // their own missing part is tested.
        if (!c.image || c.fps == 0) anim->m_arraySprite = {sprite("a"), sprite("b")};
        h.frame(10);
        EXPECT_GE(anim->m_fTime, 0.0f);
        if (image && c.fps == 0) {
            // Without a frame rate the animation stands on its first sprite rather than showing
            // none, and the index below stays at 0.
            EXPECT_EQ(image->sprite->name, "a");
        }
        if (image && c.fps != 0) {
            EXPECT_EQ(image->sprite, nullptr);
        }
        if (c.fps == 0) {
            EXPECT_EQ(anim->m_nIndex, 0);
        }
    }
}
