// The desktop rewarded video: loads at once (or fails when set to), shows a full-screen
// overlay above every canvas, rewards when its count-down ends and reports closed when the
// user closes it; closing early forfeits the reward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"

using engine::DesktopRewardedVideo;
using engine::DesktopRewardedVideoOptions;
using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Every callback adds a string to one list, so a single comparison checks which events came, in
// what order and how often.
struct DesktopVideoTest : ::testing::Test {
    Harness h;
    std::vector<std::string> events;

    // The callbacks point back to this fixture, which outlives the videos because those are locals
    // of the test bodies. The reward amount is cut to a whole number for the text.
    engine::RewardedVideoEvents recorder() {
        engine::RewardedVideoEvents e;
        e.loaded = [this] { events.push_back("loaded"); };
        e.failedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); };
        e.opening = [this] { events.push_back("opening"); };
        e.started = [this] { events.push_back("started"); };
        e.rewarded = [this](double amount, const std::string& type) {
            events.push_back("rewarded " + std::to_string(static_cast<int>(amount)) + " " + type);
        };
        e.closed = [this] { events.push_back("closed"); };
        return e;
    }
    // Returns false when no overlay is showing, so a test can assert that there was something to
    // close.
    bool clickClose(DesktopRewardedVideo& video) {
        SceneObject* overlay = video.overlay();
        return overlay && h.click(overlay->find("Close"));
    }
};

}  // namespace

TEST_F(DesktopVideoTest, AWatchedVideoRewardsAtTheEndOfTheCountDownThenCloses) {
    DesktopRewardedVideo video(DesktopRewardedVideoOptions{.failLoad = false, .seconds = 3});
    video.setListener(recorder());
    video.setPresentation({"광고 영상", "닫기", "영상이 끝났어요.", ""});
    video.load("unit");
    // No frame runs between load and this check: the video is ready, and its event sent, by the
    // time load returns.
    ASSERT_TRUE(video.isLoaded());
    video.show();
    EXPECT_FALSE(video.isLoaded()) << "a shown video is used up";
    ASSERT_NE(video.overlay(), nullptr);
    EXPECT_EQ(video.overlay()->getComponent<engine::Canvas>()->sortingOrder, DesktopRewardedVideo::kOverlaySortingOrder);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started"}));

    // Half a second of the three is left and the count shows 1, so the remaining time is rounded
    // up. The next step reaches 3.5 s and passes the end.
    h.advance(2.5);
    EXPECT_EQ(events.size(), 3u) << "no reward before the end";
    EXPECT_EQ(video.overlay()->find("Screen/Count")->getComponent<engine::Text>()->text(), "1");
    h.advance(1.0);
    EXPECT_EQ(events.back(), "rewarded 1 medal");
    EXPECT_EQ(video.overlay()->find("Screen/Count")->getComponent<engine::Text>()->text(), "영상이 끝났어요.");
    // More time after the end must not bring a second reward while the overlay stays open.
    h.advance(2.0);
    EXPECT_EQ(events.back(), "rewarded 1 medal") << "one reward per view";

    ASSERT_TRUE(clickClose(video));
    // One frame runs after the click before the overlay is expected to be gone.
    h.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded 1 medal", "closed"}));
    EXPECT_EQ(video.overlay(), nullptr);
}

TEST_F(DesktopVideoTest, ClosingEarlyGivesNoReward) {
    DesktopRewardedVideo video(DesktopRewardedVideoOptions{.failLoad = false, .seconds = 5});
    video.setListener(recorder());
    video.load("unit");
    video.show();
    h.advance(1.0);
    ASSERT_TRUE(clickClose(video));
    // Together with the first second this goes past the full length of 5, so a count-down that
    // survived the closing would show up as a late reward.
    h.advance(6.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
}

TEST_F(DesktopVideoTest, TheOverlayTakesThePointerFromWhatIsUnderIt) {
    int underneath = 0;
    SceneObject* canvas = engine::ui::canvas("Game", 100);
    // The button covers the whole 720 by 1280 screen, and the first click proves that it reacts.
    // Only then does an unchanged count later mean that the overlay took the click.
    engine::Button* button = engine::ui::button(canvas, "Under", {0, 0}, {720, 1280}, "", "under");
    button->onClick.add([&] { ++underneath; });
    h.frame();
    ASSERT_TRUE(h.click(button->sceneObject()));
    ASSERT_EQ(underneath, 1);

    DesktopRewardedVideo video(DesktopRewardedVideoOptions{.failLoad = false, .seconds = 5});
    video.load("unit");
    video.show();
    h.frame();
    // The return value does not say who received the click; the count staying at 1 does. This
    // video has no listener, so showing one must work without callbacks.
    ASSERT_TRUE(h.click(button->sceneObject()));
    EXPECT_EQ(underneath, 1);
}

TEST_F(DesktopVideoTest, FailingLoadsReportTheFailureAndShowNothing) {
    DesktopRewardedVideo video(DesktopRewardedVideoOptions{.failLoad = true, .seconds = 5});
    video.setListener(recorder());
    video.load("unit");
    // Showing after a failed load does nothing: no overlay, no opening event, and the failure
    // stays the only entry.
    video.show();
    EXPECT_FALSE(video.isLoaded());
    EXPECT_EQ(video.overlay(), nullptr);
    ASSERT_EQ(events.size(), 1u);
    // Only the beginning is compared, so the wording of the failure message is free to change.
    EXPECT_EQ(events[0].rfind("failed: ", 0), 0u);
}

TEST(DesktopVideoSettings, ReadsTheSwitchAndTheLengthWithSaneFallbacks) {
    // The length is accepted from the table's values up to 30; 0, 31 and text that is not a number
    // all fall back to 5. For the switch "1", "true" and "yes" turn the failure on, while "0",
    // "no" and "off" leave it off.
    struct Case {
        const char* fail;
        const char* seconds;
        bool failLoad;
        int expectSeconds;
    } cases[] = {
        {"0", "5", false, 5}, {"1", "8", true, 8},       {"true", "30", true, 30}, {"no", "0", false, 5},
        {"yes", "31", true, 5}, {"off", "ten", false, 5},
    };
    Harness h;
    for (const auto& c : cases) {
        engine::Settings::shared().set("ad_desktop_fail_load", c.fail);
        engine::Settings::shared().set("ad_desktop_seconds", c.seconds);
        auto o = DesktopRewardedVideoOptions::fromSettings();
        EXPECT_EQ(o.failLoad, c.failLoad) << c.fail;
        EXPECT_EQ(o.seconds, c.expectSeconds) << c.seconds;
    }
    // The settings are shared by the whole process, so ordinary values are put back; otherwise
    // later tests that read them would get the last row of the table.
    engine::Settings::shared().set("ad_desktop_fail_load", "0");
    engine::Settings::shared().set("ad_desktop_seconds", "5");
}
