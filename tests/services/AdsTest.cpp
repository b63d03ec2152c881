// Rewarded videos with the scripted service: the first request at start, showing with and
// without a loaded video, the reward (one medal, the cool-down, the dialog), the next request
// after closing, and events from another thread reaching the game only in a frame.

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Settings.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/storage/Preferences.h"
#include "framework/popups/GameModelDialogOk.h"
#include "services/ads/Admob_Controller.h"
#include "ServicesWorld.h"

using engine::FakeRewardedVideo;

namespace {

// The fixture puts a scripted video service in place of the real one and keeps hold of it, so a
// test can send the service's events and count the calls made to it. Events wait until w.h.frame()
// hands them to the controller, which is why the tests step a frame between an event and its
// effects.
struct AdsTest : ::testing::Test {
    services_test::World w;
    std::shared_ptr<FakeRewardedVideo> video = std::make_shared<FakeRewardedVideo>();
    WindowManager* windows = nullptr;
    QVMoneyManager* money = nullptr;

    void SetUp() override {
        // The service has to be set before a controller is made, since the controller initialises
        // it and requests a video on creation.
        engine::RewardedVideoService::setShared(video);
        w.strings();
        money = w.money();
        windows = w.windows();
    }
    // The controller is made when first asked for, not in SetUp, so a test can change the service
    // or the settings beforehand.
    Admob_Controller* controller() {
        if (!Admob_Controller::Instance()) w.make<Admob_Controller>("Admob_Controller");
        return Admob_Controller::Instance();
    }
    // Gives the dialog of the popup opened last, or null when no popup is open.
    GameModelDialogOk* dialog() {
        auto open = windows->popups();
        return open.empty() ? nullptr : open.back()->getComponent<GameModelDialogOk>();
    }
};

}  // namespace

TEST_F(AdsTest, StartInitialisesTheServiceAndRequestsTheFirstVideo) {
    Admob_Controller* c = controller();
    // No frame has run yet: making the controller is enough to initialise the service and send the
    // first request.
    EXPECT_EQ(video->initializeCalls, 1);
    EXPECT_EQ(video->appId, Admob_Controller::kDefaultAppId);
    EXPECT_EQ(video->lastAdUnitId, Admob_Controller::kDefaultRewardUnitId);
    EXPECT_EQ(video->loadRequests, 1);
    EXPECT_TRUE(w.h.logged("request ad"));
    EXPECT_EQ(c->m_AD_RewardVideo, video.get());
    // The video is loaded by now, but its event is handled, and logged, only in this frame.
    w.h.frame();
    EXPECT_TRUE(w.h.logged("HandleRewardBasedVideoLoaded event received"));

    // A copy made when the loading scene runs again starts nothing.
    w.make<Admob_Controller>("Admob_Controller (copy)");
    w.h.frame();
    EXPECT_EQ(video->initializeCalls, 1);
    EXPECT_EQ(Admob_Controller::Instance(), c);
}

TEST_F(AdsTest, ShowingOpensTheVideoOnceOneHasLoaded) {
    // showsBeforeLoad is the number of videos opened by the first press, and pendingAfterFrame
    // tells whether that press is still remembered. A press without a loaded video is kept in
    // m_isCommandShowAd, so a load that finishes later opens the video without another press.
    struct Case {
        const char* name;
        FakeRewardedVideo::LoadOutcome firstLoad;
        bool failAgainAtShow;  // the request made by the show fails as well
        int showsBeforeLoad;
        bool pendingAfterFrame;
    } cases[] = {
        {"loaded at once", FakeRewardedVideo::LoadOutcome::Loads, false, 1, false},
        {"loads after the press", FakeRewardedVideo::LoadOutcome::Waits, false, 0, true},
        {"load fails", FakeRewardedVideo::LoadOutcome::Fails, true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        video = std::make_shared<FakeRewardedVideo>();
        video->onLoad = c.firstLoad;
        engine::RewardedVideoService::setShared(video);
        // The old controller belongs to the service of the case before. It has to go at once, or
        // controller() would return it and the new service would not be initialised.
        if (auto* old = Admob_Controller::Instance()) old->sceneObject()->destroyImmediate();
        // logged() searches what has been logged so far, so a message from the case before would
        // count for this one.
        w.h.clearLog();
        Admob_Controller* ads = controller();
        w.h.frame();

        if (c.firstLoad == FakeRewardedVideo::LoadOutcome::Waits) video->onLoad = FakeRewardedVideo::LoadOutcome::Waits;
        // With nothing loaded, the press logs the message and requests a video. In the failing
        // case that request fails too, and the command stays pending.
        ads->Show_RewardVideo();
        w.h.frame();
        EXPECT_EQ(video->shows, c.showsBeforeLoad);
        EXPECT_EQ(ads->m_isCommandShowAd, c.pendingAfterFrame);
        EXPECT_EQ(w.h.logged("ad no loaded!!!!"), c.showsBeforeLoad == 0);
        if (c.failAgainAtShow) {
            EXPECT_TRUE(w.h.logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
            // Nothing retries on its own; the next press requests again and the video opens.
            video->onLoad = FakeRewardedVideo::LoadOutcome::Loads;
            // This press finds no video either, but its request now succeeds, and the loaded event
            // opens the video in the next frame.
            ads->Show_RewardVideo();
        } else if (c.showsBeforeLoad == 0) {
            video->finishLoad();
            EXPECT_EQ(video->shows, 0) << "the loaded event waits for the frame";
        }
        // In the first case the video was shown a frame ago, and this extra frame must not open it
        // again: shows stays at 1.
        w.h.frame();
        EXPECT_EQ(video->shows, 1);
        EXPECT_FALSE(ads->m_isCommandShowAd);
    }
}

TEST_F(AdsTest, ARewardGivesOneMedalWhateverTheServiceReportsAndStartsTheCoolDown) {
    // The amount and type reach only the log line. A reported 2.5 or 0.0 still gives one medal,
    // and an empty type leaves a space at the end of the line.
    struct Case {
        double amount;
        const char* type;
        const char* logged;
    } cases[] = {
        {1.0, "coins", "HandleRewardBasedVideoRewarded event received for 1 coins"},
        {2.5, "Reward", "HandleRewardBasedVideoRewarded event received for 2.5 Reward"},
        {0.0, "", "HandleRewardBasedVideoRewarded event received for 0 "},
    };
    controller();
    w.h.frame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        // The reward before this one set the flag to 0. Back at 1, it shows that this reward
        // starts the cool-down by itself.
        money->SetAdCoolTimeOver(1);
        const int medals = money->medal();
        const int views = money->viewAdCount();
        video->emitRewarded(c.amount, c.type);
        w.h.frame();
        EXPECT_TRUE(w.h.logged(c.logged));
        EXPECT_EQ(money->medal(), medals + 1);
        EXPECT_EQ(money->viewAdCount(), views + 1);
        EXPECT_EQ(money->adCoolTimeOver(), 0);
        EXPECT_EQ(w.prefs().getInt("word_medal"), medals + 1) << "saved at once";
        GameModelDialogOk* dlg = dialog();
        // The test stops here if there is no dialog, because the next lines read through the
        // pointer.
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->txtTitle.get()->text(), "알림");
        EXPECT_EQ(dlg->txtDesc.get()->text(), "메달 1개를 받았어요!");
        // The dialog is closed and a frame run, so that dialog() finds the next case's own popup
        // and not this one.
        windows->Pop(dlg->sceneObject());
        w.h.frame();
    }
}

TEST_F(AdsTest, ClosingRequestsTheNextVideoAtOnce) {
    Admob_Controller* ads = controller();
    w.h.frame();
    ads->Show_RewardVideo();
    // Showing uses up the loaded video, so a new one has to be requested before the next press can
    // open anything at once.
    ASSERT_FALSE(video->isLoaded());
    video->emitClosed();
    w.h.frame();
    EXPECT_TRUE(w.h.logged("HandleRewardBasedVideoClosed event received"));
    // One request at the start and one on closing. The fake loads on request here, so the next
    // video is ready straight away.
    EXPECT_EQ(video->loadRequests, 2);
    EXPECT_TRUE(video->isLoaded());
}

TEST_F(AdsTest, EventsFromAnotherThreadTouchTheBalanceOnlyInTheFrame) {
    controller();
    w.h.frame();
    const int medals = money->medal();
    std::thread service([this] {
        video->emitOpening();
        video->emitStarted();
        video->emitRewarded(1.0, "medal");
        video->emitClosed();
    });
    // After the join all four events have been sent and no other thread is running. Whatever is
    // still unchanged below is unchanged because no frame has handled the events yet.
    service.join();
    EXPECT_EQ(money->medal(), medals);
    EXPECT_EQ(money->adCoolTimeOver(), 1);
    EXPECT_TRUE(windows->popups().empty());
    EXPECT_FALSE(w.h.logged("HandleRewardBasedVideoOpened event received"));

    w.h.frame();
    EXPECT_EQ(money->medal(), medals + 1);
    EXPECT_EQ(money->adCoolTimeOver(), 0);
    EXPECT_NE(dialog(), nullptr);
    // In the order the service sent them.
    std::vector<std::string> handled;
    // Keeps the lines that begin with the handler prefix and leaves out the loaded events, which
    // come from the requests at the start and after closing and are not among the four sent here.
    for (const auto& line : w.h.logTexts())
        if (line.rfind("HandleRewardBasedVideo", 0) == 0 && line.find("Loaded") == std::string::npos) handled.push_back(line);
    EXPECT_EQ(handled, (std::vector<std::string>{"HandleRewardBasedVideoOpened event received",
                                                 "HandleRewardBasedVideoStarted event received",
                                                 "HandleRewardBasedVideoRewarded event received for 1 medal",
                                                 "HandleRewardBasedVideoClosed event received"}));
}

TEST_F(AdsTest, AnEventArrivingAfterTheControllerIsGoneIsDropped) {
    Admob_Controller* ads = controller();
    w.h.frame();
    const int medals = money->medal();
    // The reward is waiting for a frame when its controller is destroyed. The frame must drop it
    // without reaching the destroyed object or giving the medal.
    video->emitRewarded(1.0, "medal");
    ads->sceneObject()->destroyImmediate();
    w.h.frame();
    EXPECT_EQ(money->medal(), medals);
}

TEST_F(AdsTest, TheIdsComeFromTheSettings) {
    engine::Settings::shared().set("ad_app_id", "app-from-settings");
    engine::Settings::shared().set("ad_reward_unit_id", "unit-from-settings");
    controller();
    // The settings are shared by the whole process, so the default ids go back before the checks.
    // The controller took its ids when it was made and is not affected.
    engine::Settings::shared().set("ad_app_id", Admob_Controller::kDefaultAppId);
    engine::Settings::shared().set("ad_reward_unit_id", Admob_Controller::kDefaultRewardUnitId);
    EXPECT_EQ(video->appId, "app-from-settings");
    EXPECT_EQ(video->lastAdUnitId, "unit-from-settings");
}

// The fixture always makes the money manager, so this test builds its own World without one.
TEST(AdsWithoutMoney, ARewardWithoutTheMoneyManagerClaimsNoMedal) {
    services_test::World w;
    auto video = std::make_shared<FakeRewardedVideo>();
    engine::RewardedVideoService::setShared(video);
    w.strings();
    // The window manager is there, so an empty popup list means that no dialog was opened, not
    // that none could be.
    WindowManager* windows = w.windows();
    w.make<Admob_Controller>("Admob_Controller");
    w.h.frame();
    video->emitRewarded(1.0, "medal");
    w.h.frame();
    EXPECT_TRUE(w.h.logged("A rewarded video ended without the money manager; no medal given"));
    EXPECT_TRUE(windows->popups().empty());
}
