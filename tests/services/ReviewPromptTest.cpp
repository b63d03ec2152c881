// The review prompt: counting results, asking from the 15th, a "no" kept until a start on
// another day of the month, a "yes" for good, and the store page opened through the link opener.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Settings.h"
#include "engine/platform/ShareLinks.h"
#include "engine/storage/Preferences.h"
#include "framework/popups/GameModelDialogOk.h"
#include "services/review/GameReviewManager.h"
#include "services/sharing/SnsManager.h"
#include "ServicesWorld.h"

using namespace std::chrono;

namespace {

// Runs the prompt against a fake link opener, so a test can read which page would have been
// opened. The host comes from a setting, which makes the expected address fixed.
struct ReviewPromptTest : ::testing::Test {
    services_test::World w;
    std::shared_ptr<engine::FakeLinkOpener> opener = std::make_shared<engine::FakeLinkOpener>();
    WindowManager* windows = nullptr;

    void SetUp() override {
        engine::Settings::shared().set("play_store_host", "store.test");
        engine::LinkOpener::setShared(opener);
        w.strings();
        windows = w.windows();
        w.make<SnsManager>("SnsManager");
    }
    // Settings outlive the test, so the test host is taken out again here.
    void TearDown() override { engine::Settings::shared().set("play_store_host", ""); }
    // The manager is made at first use rather than in SetUp, and later calls return the same
    // instance.
    GameReviewManager* review() {
        if (!GameReviewManager::Instance()) w.make<GameReviewManager>("GameReviewManager");
        return GameReviewManager::Instance();
    }
    // Null if nothing is open, and also if the topmost popup isn't a yes/no dialog.
    GameModelDialogYesNo* prompt() {
        auto open = windows->popups();
        return open.empty() ? nullptr : open.back()->getComponent<GameModelDialogYesNo>();
    }
    void results(int n) {
        for (int i = 0; i < n; ++i) review()->AddShowGameResultCount();
    }
    static constexpr const char* kStorePage = "https://store.test/store/apps/details?id=com.quorvel.lexidash";
};

}  // namespace

TEST_F(ReviewPromptTest, FourteenResultsAreNotEnoughTheFifteenthMakesThePromptDue) {
    results(14);
    // The count is at 14, one short: the check only logs. It doesn't reset the count, so a single
    // further result reaches 15.
    review()->CheckGameReviewAskWindow();
    EXPECT_TRUE(w.h.logged("show game result count not enough"));
    EXPECT_EQ(prompt(), nullptr);
    results(1);
    // Read straight after the fifteenth result, with no frame or pause between, so the count can't
    // be waiting for a later save.
    EXPECT_EQ(w.prefs().getInt(GameReviewManager::kKeyResultCount), 15) << "saved at once";
    review()->CheckGameReviewAskWindow();
    w.h.frame();
    ASSERT_NE(prompt(), nullptr);
    EXPECT_EQ(prompt()->txtTitle.get()->text(), w.strings()->GetString("STR_GAME_REVIEW"));
}

TEST_F(ReviewPromptTest, YesOpensTheStorePageAndEndsThePromptForGood) {
    results(15);
    review()->CheckGameReviewAskWindow();
    w.h.frame();
    ASSERT_NE(prompt(), nullptr);
    ASSERT_TRUE(w.h.click(prompt()->btnYes.get()->sceneObject()));
    w.h.frame();
    // The comparison is with the whole list, so the page must be opened exactly once.
    EXPECT_EQ(opener->opened(), std::vector<std::string>{kStorePage});
    EXPECT_EQ(w.prefs().getInt(GameReviewManager::kKeyGoTo), 1);
    // Twice the needed number, to show that the answer blocks the prompt and not a count that is
    // too low. The count itself went back to 0 with the answer and stays there.
    results(30);
    review()->CheckGameReviewAskWindow();
    EXPECT_TRUE(w.h.logged("already goto gamereview"));
    EXPECT_EQ(review()->m_nShowGameResultCount, 0) << "nothing is counted afterwards";
}

TEST_F(ReviewPromptTest, NoStopsCountingUntilAStartOnAnotherDay) {
    results(15);
    review()->CheckGameReviewAskWindow();
    w.h.frame();
    ASSERT_NE(prompt(), nullptr);
    ASSERT_TRUE(w.h.click(prompt()->btnNo.get()->sceneObject()));
    w.h.frame();
    EXPECT_TRUE(opener->opened().empty());
    // Twenty would be enough for a new prompt, but while the refusal stands results aren't counted
    // and the check ends at the log line.
    results(20);
    EXPECT_EQ(review()->m_nShowGameResultCount, 0);
    review()->CheckGameReviewAskWindow();
    EXPECT_TRUE(w.h.logged("user refuse gamereview"));
}

TEST(ReviewPromptRestart, ARefusalLastsUntilAStartOnAnotherDayOfTheMonth) {
    // Only the day of the month is compared, not the full date. From 10 March, 24 hours later is
    // the 11th and clears the refusal; 24 * 31 hours later is 10 April, again a 10, so the refusal
    // stays.
    const auto start = engine::FixedWallClock::at(2026, 3, 10, 12, 0, 0, hours(9));
    struct Case {
        const char* name;
        hours later;
        int refuseAfter;
    } cases[] = {
        {"the same day", hours(2), 1},
        {"the next day", hours(24), 0},
        {"the same day number a month later", hours(24 * 31), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No offset is passed here. 12:00 at nine hours ahead is 03:00 UTC on the same date, so
        // the day numbers of the cases are the same under either offset.
        services_test::World next(start + c.later);
        // The refusal and its day are stored before the manager is made, because it compares the
        // days while starting; no frame is run before the checks.
        next.prefs().setInt(GameReviewManager::kKeyRefuse, 1);
        next.prefs().setInt(GameReviewManager::kKeyResultCount, 0);
        next.prefs().setInt(GameReviewManager::kKeyDay, 10);
        auto* review = next.make<GameReviewManager>("GameReviewManager");
        EXPECT_EQ(review->m_nRefuseGoToGameReview, c.refuseAfter);
        EXPECT_EQ(next.prefs().getInt(GameReviewManager::kKeyRefuse), c.refuseAfter);
        // The stored day moves to the current one in each case, also where the refusal stays.
        EXPECT_EQ(next.prefs().getInt(GameReviewManager::kKeyDay), next.clock->localNow().day);
        review->AddShowGameResultCount();
        // A result counts again only if the start cleared the refusal, so the count shows that the
        // flag is acted on as well as stored.
        EXPECT_EQ(review->m_nShowGameResultCount, c.refuseAfter ? 0 : 1);
    }
}

TEST_F(ReviewPromptTest, TheBackKeyAnswersNothingSoThePromptComesAgain) {
    results(15);
    review()->CheckGameReviewAskWindow();
    w.h.frame();
    ASSERT_NE(prompt(), nullptr);
    // Press and release are in separate frames, so the key is seen going down before it goes up.
    w.h.pressKey(engine::KeyCode::Escape);
    w.h.frame();
    w.h.releaseKey(engine::KeyCode::Escape);
    w.h.frame(2);
    EXPECT_EQ(prompt(), nullptr);
    // No further result is added: closing the prompt without an answer stored neither yes nor no
    // and left the count at 15, so the next check asks again.
    review()->CheckGameReviewAskWindow();
    w.h.frame();
    EXPECT_NE(prompt(), nullptr);
}

TEST_F(ReviewPromptTest, TheOptionButtonOpensTheStorePageBeforeThePromptWasDue) {
    // Called with no results counted. It opens the page and has the same lasting effect as a yes,
    // so the 15 results that follow bring no prompt.
    review()->GoToGameReview();
    EXPECT_EQ(opener->opened(), std::vector<std::string>{kStorePage});
    results(15);
    review()->CheckGameReviewAskWindow();
    w.h.frame();
    EXPECT_EQ(prompt(), nullptr);
}
