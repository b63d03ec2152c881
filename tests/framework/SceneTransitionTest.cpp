// Scene changes behind a layer: targets by index or name, the swap no earlier than the fade-in
// in game time, a refused load, no overlay, no popup canvas, and after-swap work that is waited
// for however long it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tween.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventManager.h"
#include "framework/fading/SceneTransition.h"
#include "framework/popups/PanelInstantManager.h"
#include "framework/popups/layouts/PopupLayouts.h"

using engine::SceneObject;
using engine::testing::Harness;
using ST = SceneTransition;

namespace {

std::string activeName(Harness& h) {
    auto* s = h.runtime().scenes().activeScene();
    return s ? s->name() : std::string();
}

struct TransitionTest : ::testing::Test {
    Harness h;
    TransitionTest() {
        h.runtime().scenes().registerScene("A", 0, [](engine::Scene&) { SceneObject::create("InA"); });
        h.runtime().scenes().registerScene("B", 1, [](engine::Scene&) { SceneObject::create("InB"); });
        h.runtime().scenes().loadScene("A");
        h.frame();
        EventManager::checkInstance();
    }
    // Frames until the active scene is `name`; the game time it took.
    double timeUntil(const std::string& name, int limit = 400) {
        const double start = engine::Time::time();
        for (int i = 0; i < limit && activeName(h) != name; ++i) h.frame();
        return engine::Time::time() - start;
    }
    SceneObject* cover() {
        auto* canvas = PanelInstantManager::GetInstant();
        return canvas ? canvas->objGlobalConcentrate.get() : nullptr;
    }
};

}  // namespace

TEST_F(TransitionTest, TargetsByIndexOrName) {
    ST::TransitionEffectBase byIndex(1), byName(std::string("B"));
    EXPECT_EQ(byIndex.levelIndex, 1);
    EXPECT_FALSE(byIndex.levelName);
    EXPECT_EQ(byName.levelIndex, -1);
    EXPECT_EQ(byName.levelName, "B");
    h.frame(3);
    EXPECT_EQ(activeName(h), "A");  // the base constructors start nothing
    struct Case {
        int index;
        const char* name;
        const char* lands;
    };
    for (const Case c : {Case{1, nullptr, "B"}, Case{0, nullptr, "A"}, Case{-1, "B", "B"}, Case{-7, "A", "A"}}) {
        SCOPED_TRACE(c.lands);
        ST::TransitionEffectBase t = c.name ? ST::TransitionEffectBase(std::string(c.name)) : ST::TransitionEffectBase(c.index);
        t.levelIndex = c.index;
        t.startTransition();
        h.frame();
        EXPECT_EQ(activeName(h), c.lands);
    }
}

TEST_F(TransitionTest, SwapComesAfterTheFadeInInGameTime) {
    struct Case {
        float scale;
        double realAtLeast;
    };
    for (const Case c : {Case{1.0f, 0.5}, Case{0.5f, 1.0}}) {
        SCOPED_TRACE(c.scale);
        engine::Time::setTimeScale(c.scale);
        const double realStart = engine::Time::realtimeSinceStartup();
        const std::string target = activeName(h) == "A" ? "B" : "A";
        ST::FadeInOut(target, 0.5f, 0.25f);
        timeUntil(target);
        EXPECT_GE(engine::Time::realtimeSinceStartup() - realStart, c.realAtLeast - 1e-9);
        EXPECT_LE(engine::Time::realtimeSinceStartup() - realStart, c.realAtLeast + 0.1);
    }
    engine::Time::setTimeScale(1.0f);
}

TEST_F(TransitionTest, ARefusedLoadKeepsTheSceneAndStillEnds) {
    EventManager::Instance()->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_REQUEST_LOAD_LEVEL, 0,
                                                     [](EventBase& e) { e.cancel(); });
    registerPopupTemplates(h.runtime().templates());
    ST::FadeInOutPanelInstance("B", 0.25f, 0.25f, {});
    h.advance(1.0);
    EXPECT_EQ(activeName(h), "A");
    ASSERT_NE(cover(), nullptr);
    EXPECT_FALSE(cover()->activeSelf());
}

TEST_F(TransitionTest, WithoutOverlayOrPopupCanvasOnlyTheSwapHappens) {
    // Neither the modal overlay nor the popup canvas template exists here.
    ST::FadeInOut(1, 0.0f, 0.0f);
    h.frame(3);
    EXPECT_EQ(activeName(h), "B");
    ST::FadeInOutManual(0, 0.1f, 0.1f, {});
    timeUntil("A");
    EXPECT_EQ(activeName(h), "A");
    ST::FadeInOutPanelInstance("B", 0.1f, 0.1f, {});
    timeUntil("B");
    EXPECT_EQ(activeName(h), "B");
    EXPECT_EQ(PanelInstantManager::GetInstant(), nullptr);
}

TEST_F(TransitionTest, PanelCoverFadesInSwapsRunsWorksAndFadesOut) {
    registerPopupTemplates(h.runtime().templates());
    std::vector<std::string> steps;
    double worksAt = -1;
    ST::FadeInOutPanelInstance("B", 0.5f, 0.5f, [&]() -> engine::Task {
        // The swap asked for the load; the new scene is there from the next frame.
        worksAt = engine::Time::time();
        co_await engine::nextFrame();
        steps.push_back("works in " + activeName(h));
        co_await engine::seconds(0.25);
        steps.push_back("works done");
    });
    SceneObject* c = cover();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    h.advance(0.25);
    const float mid = c->getComponent<engine::Graphic>()->color.a;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    EXPECT_GE(timeUntil("B") + 0.25, 0.5);
    h.frame();
    EXPECT_GE(worksAt, 0.5);
    EXPECT_EQ(steps, (std::vector<std::string>{"works in B"}));
    EXPECT_FLOAT_EQ(c->getComponent<engine::Graphic>()->color.a, 1.0f);
    h.advance(0.3);
    EXPECT_EQ(steps, (std::vector<std::string>{"works in B", "works done"}));
    h.advance(0.6);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_FLOAT_EQ(c->getComponent<engine::Graphic>()->color.a, 0.0f);
}

TEST_F(TransitionTest, LongWorksAreWaitedForAndTheCoverLiftsOnlyAfterThem) {
    // The after-swap work runs until it ends, however long; here 12 s of real time
    // (the harness's clock, so the test itself takes no such time).
    registerPopupTemplates(h.runtime().templates());
    bool ended = false;
    ST::FadeInOutPanelInstance("B", 0.1f, 0.1f, [&]() -> engine::Task {
        co_await engine::realSeconds(12.0);
        ended = true;
    });
    h.advance(0.5);
    EXPECT_EQ(activeName(h), "B");
    ASSERT_NE(cover(), nullptr);
    EXPECT_TRUE(cover()->activeSelf());
    h.advance(11.0);  // 11.5 s in: past any 10 s bound, the work still runs and the cover stays
    EXPECT_FALSE(ended);
    EXPECT_TRUE(cover()->activeSelf());
    EXPECT_FLOAT_EQ(cover()->getComponent<engine::Graphic>()->color.a, 1.0f);
    h.advance(1.0);  // the work ends at about 12.1 s; the 0.1 s fade-out follows
    EXPECT_TRUE(ended);
    h.advance(0.3);
    EXPECT_FALSE(cover()->activeSelf());
    EXPECT_FALSE(h.loggedContaining("after-swap work"));
}

TEST_F(TransitionTest, ZeroFadeInCoversAtOnce) {
    registerPopupTemplates(h.runtime().templates());
    ST::FadeInOutPanelInstance("B", 0.0f, 0.5f, {});
    EXPECT_FLOAT_EQ(cover()->getComponent<engine::Graphic>()->color.a, 1.0f);
}
