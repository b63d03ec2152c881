// The object faders: material fades in the game handler's time (flash, blink and its stop,
// current values, float mode), and the real-time alpha fade through private material copies.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "framework/core/CommonUtility.h"
#include "framework/fading/EventFader.h"
#include "framework/legacy/GameHandler.h"
#include "tests/support/FaderPause.h"

using engine::Color;
using engine::SceneObject;
using engine::testing::Harness;
using testsupport::expectFlashHeldOnBothLegs;
using testsupport::expectHeldUnderPauseAndFreeze;

namespace {

// Members are built in the order they are declared, so the harness is there before the object and
// its components are created, and it is destroyed after the other members.
struct EventFaderTest : ::testing::Test {
    Harness h;  // 1/64 s a frame
    SceneObject* obj = SceneObject::create("Faded");
    engine::MeshRenderer* renderer = obj->addComponent<engine::MeshRenderer>();
    EventFader* fader = obj->addComponent<EventFader>();
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>();
    // The material is set after the fader is added, and one frame runs before a test begins, so
    // fades start from a settled red, opaque object.
    EventFaderTest() {
        material->setColor(Color{1, 0, 0, 1});
        material->setFloat("_Glow", 0.25f);
        renderer->setSharedMaterial(material);
        h.frame();
    }
    // Reads the renderer's own material, which can differ from the shared one held in the fixture;
    // the tests compare both to see which was written.
    Color colour() { return renderer->material()->color(); }
    // Hands the task to the fader, which advances it during the following frames.
    void run(engine::Task task) { fader->startTask(std::move(task)); }
    void alphaOnly(engine::Task task) { run(std::move(task)); }
};

}  // namespace

TEST_F(EventFaderTest, FlashReachesTheEndThenComesBackAndStops) {
    // Alpha goes from 1 to 0 with the colour channels off. The duration of 2 s covers both legs,
    // so each takes 64 frames.
    run(fader->Flash(false, true, 1, 0, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 2, false, "_Color",
                     false));
    // This frame starts the fade without moving it on, so the 64 frames after it are exactly one
    // leg. The other EventFader tests run the same single frame first.
    h.frame();
    EXPECT_TRUE(fader->fading);
    h.frame(64);
    EXPECT_FLOAT_EQ(colour().a, 0.0f);
    h.frame(64);
    EXPECT_FLOAT_EQ(colour().a, 1.0f);
    EXPECT_FALSE(fader->fading);
    EXPECT_FLOAT_EQ(colour().r, 1.0f);  // channels that do not fade keep the material's values
    EXPECT_EQ(material->color(), (Color{1, 0, 0, 1}));  // the shared material is not touched
}

TEST_F(EventFaderTest, BlinkGoesOnUntilStoppedAndStopPutsTheStartBack) {
    // For Blink the duration is that of one leg, not of both as for Flash: with 1 s, alpha reaches
    // 0 after 64 frames and is back at 1 after 128.
    run(fader->Blink(false, true, 1, 0, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 1));
    h.frame();
    h.frame(64);
    EXPECT_FLOAT_EQ(colour().a, 0.0f);
    h.frame(64);
    EXPECT_FLOAT_EQ(colour().a, 1.0f);
    // One and a half legs: 64 frames down to 0, then 32 of the 64 back up, which gives 0.5.
    h.frame(96);
    EXPECT_TRUE(fader->fading);
    EXPECT_NEAR(colour().a, 0.5f, 1e-4f);
    // The start values are written inside the call, as the check below runs without another frame.
    fader->StopBlink();
    EXPECT_FLOAT_EQ(colour().a, 1.0f);
    EXPECT_FALSE(fader->fading);
    EXPECT_FALSE(fader->blink);
    // Shows that no task is left that would go on writing alpha after the stop.
    h.frame(10);
    EXPECT_FLOAT_EQ(colour().a, 1.0f);
}

TEST_F(EventFaderTest, BlinkFromCurrentValuesStopsBackAtThem) {
    // Alpha and red fade from what the material holds to 0. Green and blue are off and were 0
    // already, so the far end is all zeros.
    run(fader->BlinkCurrent(false, true, 0, true, 0, false, 0, false, 0, EaseType::Linear, 1));
    h.frame();
    h.frame(64);
    EXPECT_EQ(colour(), (Color{0, 0, 0, 0}));
    h.frame(32);
    EXPECT_NEAR(colour().r, 0.5f, 1e-4f);  // on its way back
    h.frame(32);
    EXPECT_EQ(colour(), (Color{1, 0, 0, 1}));
    // 16 frames into the second round, at a quarter of a leg, so the stop has something to put
    // back.
    h.frame(16);
    EXPECT_TRUE(fader->fading);
    EXPECT_LT(colour().a, 1.0f);
    fader->StopBlink();
    EXPECT_EQ(colour(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(fader->fading);
    EXPECT_TRUE(fader->currentColors);  // the stored values stay
}

TEST_F(EventFaderTest, PauseStopsAndFreezeHolds) {
    run(fader->Fade(false, true, 1, 0, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 1, false, "_Color",
                    false));
    h.frame();
    h.frame(32);
    EXPECT_FLOAT_EQ(colour().a, 0.5f);
    // Passed as lambdas so the values are read anew at each check. Time spent held does not count:
    // the 32 frames before and the 32 after are enough to finish the fade of one second.
    expectHeldUnderPauseAndFreeze(h, 32, [&] { return colour().a; }, [&] { return fader->fading; });
    h.frame(32);
    EXPECT_FLOAT_EQ(colour().a, 0.0f);
    EXPECT_FALSE(fader->fading);
}

TEST_F(EventFaderTest, FlashStopsUnderAPauseAndHoldsUnderAFreezeOnBothLegs) {
    run(fader->Flash(false, true, 1, 0, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 1, false, "_Color",
                     false));
    // With 1 s for both legs each takes 32 frames. The two numbers are the flash's start and end
    // alpha.
    expectFlashHeldOnBothLegs(
        h, 1.0f, 0.0f, [&] { return colour().a; }, [&] { return fader->fading; }, [&] { return fader->flash; });
}

TEST_F(EventFaderTest, CurrentValuesFadeFromWhatTheMaterialHolds) {
    // Red goes from its current 1 to 0 and blue from its current 0 to 1, so both meet at 0.5 half
    // way. The target 0 given for alpha is ignored because its flag is off.
    run(fader->FadeCurrent(false, false, 0, true, 0, false, 0, true, 1, EaseType::Linear, 1, false, "_Color", false));
    h.frame();
    h.frame(32);
    EXPECT_FLOAT_EQ(colour().r, 0.5f);
    EXPECT_FLOAT_EQ(colour().b, 0.5f);
    EXPECT_FLOAT_EQ(colour().a, 1.0f);  // alpha's flag is off
    h.frame(32);
    EXPECT_EQ(colour(), (Color{0, 0, 1, 1}));
    EXPECT_FALSE(fader->currentColors);  // dropped at the end
}

TEST_F(EventFaderTest, FloatModeWritesOneWhenTheAlphaChannelIsOff) {
    // Fades a float property instead of the colour. The last argument is true here, unlike in the
    // other tests, and the write shows up in the shared material itself.
    run(fader->Fade(false, false, 0, 1, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 1, true, "_Glow", true));
    h.frame();
    // Only six of the 64 frames have passed, so the 1 is written from the start and is not a value
    // reached by fading from 0.25.
    h.frame(5);
    EXPECT_FLOAT_EQ(material->getFloat("_Glow"), 1.0f);
    EXPECT_EQ(material->color(), (Color{1, 0, 0, 1}));
}

TEST_F(EventFaderTest, ChildrenAreFadedOnRequest) {
    auto* child = SceneObject::create("Child", obj);
    auto* childRenderer = child->addComponent<engine::MeshRenderer>();
    childRenderer->setSharedMaterial(std::make_shared<engine::Material>());
    // An object without a renderer between the root and the grandchild: the fade must skip it and
    // still go on to its children.
    auto* plain = SceneObject::create("NoRenderer", obj);
    SceneObject::create("Grandchild", plain)->addComponent<engine::MeshRenderer>()->setSharedMaterial(
        std::make_shared<engine::Material>());
    run(fader->Fade(true, true, 1, 0, false, 0, 0, false, 0, 0, false, 0, 0, EaseType::Linear, 0.5f, false, "_Color",
                    false));
    h.frame();
    // 32 frames are the whole 0.5 s of this fade.
    h.frame(32);
    EXPECT_FLOAT_EQ(childRenderer->material()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(obj->find("NoRenderer/Grandchild")->getComponent<engine::MeshRenderer>()->material()->color().a, 0.0f);
}

TEST(FadeEffectTest, RealTimeHalfWayAtHalfTheDurationWhateverTheTimeScale) {
    // With a time scale of 0 game time stands still, so the second pass succeeds only if the fade
    // runs on real time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Harness h;
        auto* obj = SceneObject::create("Fx");
        auto* a = SceneObject::create("A")->addComponent<engine::MeshRenderer>();
        auto* b = SceneObject::create("B")->addComponent<engine::MeshRenderer>();
        auto shared = std::make_shared<engine::Material>();
        a->setSharedMaterial(shared);
        b->setSharedMaterial(shared);
        auto* panel = SceneObject::create("Panel")->addComponent<engine::Image>();
        auto* fx = obj->addComponent<FadeEffect>();
        fx->targets = std::vector<engine::Handle<engine::MeshRenderer>>{a, b};
        fx->targetPanels = std::vector<engine::Handle<engine::Image>>{panel};
        // Before the first fade there is no current alpha, which is reported as NaN. It needs
        // isnan, since NaN compares unequal even to itself.
        EXPECT_TRUE(std::isnan(fx->getCurrentAlpha()));
        engine::Time::setTimeScale(scale);
        fx->doFadeEffect();
        h.frame(32);
        // 32 frames are half of the default duration of one second. The tolerance is a little more
        // than one frame's change, 1/64 = 0.0156.
        EXPECT_NEAR(fx->getCurrentAlpha(), 0.5f, 0.02f);
        EXPECT_NEAR(panel->color.a, 0.5f, 0.02f);
        // One copy for the shared material; the material itself keeps its colour.
        EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
        EXPECT_NE(a->sharedMaterial(), shared);
        EXPECT_FLOAT_EQ(shared->color().a, 1.0f);
        EXPECT_NEAR(a->sharedMaterial()->color().a, 0.5f, 0.02f);
        // 72 frames in all, past the 64 the fade needs, so the alpha is at its end value and stays
        // there.
        h.frame(40);
        EXPECT_FALSE(fx->isFading());
        EXPECT_FLOAT_EQ(fx->getCurrentAlpha(), 0.0f);
        // Set through a static call and not tied to fx, so the scale is put back before the next
        // pass.
        engine::Time::setTimeScale(1.0f);
    }
}

TEST(FadeEffectTest, ReverseEndsAtTheStartAndEndsAreAnnounced) {
    Harness h;
    auto* obj = SceneObject::create("Fx");
    auto* fx = obj->addComponent<FadeEffect>();
    // The list is present but its one handle is empty. The fade must pass over the handle and
    // still run to its end.
    fx->targetWidgets = std::vector<engine::Handle<engine::Image>>{engine::Handle<engine::Image>()};
    fx->duration = 0.25f;
    // No component takes this message, so sending it must do no harm, and the action below is
    // still called.
    fx->messageWhenEndOfFadeEffect = "nothingListens";
    int ended = 0;
    fx->actionWhenEndOfFadeEffect = [&](SceneObject* o) {
        EXPECT_EQ(o, obj);
        ++ended;
    };
    fx->doFadeEffectReverse();
    // The reverse fade writes its starting alpha at once, before a frame has run.
    EXPECT_FLOAT_EQ(fx->getCurrentAlpha(), 0.0f);
    // 20 frames are 0.3125 s, past the duration of 0.25 s. The four extra frames also show that
    // the end is announced once only.
    h.frame(20);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(fx->getCurrentAlpha(), 1.0f);
    // Cleared at the end, so the fade started by the message below plays forwards.
    EXPECT_FALSE(fx->reversePlay);
    fx->onMessage("other");
    EXPECT_FALSE(fx->isFading());
    fx->onMessage("onFade");
    EXPECT_TRUE(fx->isFading());
    // Jumps to the end of the running fade. That one plays forwards, so the end is alpha 0.
    fx->stopFadeEffectAndResetToEnd();
    EXPECT_FALSE(fx->isFading());
    EXPECT_FLOAT_EQ(fx->getCurrentAlpha(), 0.0f);
    // Without any target list nothing starts.
    auto* bare = SceneObject::create("Bare")->addComponent<FadeEffect>();
    bare->doFadeEffect();
    EXPECT_FALSE(bare->isFading());
}
