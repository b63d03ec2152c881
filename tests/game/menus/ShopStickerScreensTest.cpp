// The shop screen "Shop" (the free-medal offer on the rewarded video, or the wait notice while
// the cool-down runs) and the sticker board "Sticker" (one star per cell, 30 stars traded for
// 5 medals, kept after a restart), with the menu bar, option and back buttons of both.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/RewardedVideo.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "game/menus/ShopControlMgr.h"
#include "game/menus/Sticker.h"
#include "game/menus/StickerControlMgr.h"
#include "game/menus/layouts/MenuPopups.h"
#include "game/menus/layouts/ShopScene.h"
#include "game/menus/layouts/StickerScene.h"
#include "game/menus/popups/GameOption.h"
#include "services/ads/Admob_Controller.h"
#include "services/analytics/FirebaseManager.h"
#include "tests/game/menus/MenuTestSupport.h"
#include "tests/support/MenuBarButtons.h"

namespace {

using menutest::MenuFixture;

// Fixture for both screens. It swaps the shared video and analytics services for fakes that the
// tests hold on to, so a test can count shows and events and send the video's callbacks itself.
// The helpers read the live board and the money manager, so the board helpers need the Sticker
// scene to be open first.
struct ShopAndSticker : MenuFixture {
    std::shared_ptr<engine::FakeRewardedVideo> video = std::make_shared<engine::FakeRewardedVideo>();
    std::shared_ptr<engine::FakeAnalytics> analytics = std::make_shared<engine::FakeAnalytics>();

    // The fakes go in before the base set-up and before the two service components are created, so
    // whatever asks for the shared service from then on gets the fake. The frame lets the new
    // components start, and clearing afterwards drops any event sent during that start, so the
    // counts in a test begin at zero.
    void SetUp() override {
        engine::RewardedVideoService::setShared(video);
        engine::AnalyticsService::setShared(analytics);
        MenuFixture::SetUp();
        registerMenuPopupTemplates(h.runtime().templates());
        registerStickerTemplates(h.runtime().templates());
        auto& scenes = h.runtime().scenes();
        scenes.registerScene("Shop", 4, buildShopScene);
        scenes.registerScene("Sticker", 5, buildStickerScene);
        engine::SceneObject::create("Admob_Controller")->addComponent<Admob_Controller>();
        engine::SceneObject::create("FirebaseManager")->addComponent<FirebaseManager>();
        h.frame();
        analytics->clear();
    }
    // The shared services are static state that outlives a test; without this the next test in the
    // process would still see this fixture's fakes.
    void TearDown() override {
        engine::RewardedVideoService::setShared(nullptr);
        engine::AnalyticsService::setShared(nullptr);
    }
    void open(const char* scene) {
        h.runtime().scenes().loadScene(scene);
        h.frame(2);
    }
    // Spends the whole balance before adding, so the result is exactly n whatever an earlier case
    // left: with 29 stars held, setStars(30) goes 29, 0, 30 and not 59.
    void setStars(int n) {
        money->UseStar(money->starCount());
        money->AddStar(n);
    }
    // Counts matching parameters whatever the event's name, so the tests depend on the item id and
    // not on how the event is called.
    int watchAdEvents() {
        int n = 0;
        for (const auto& e : analytics->events())
            for (const auto& p : e.parameters)
                if (p.name == "item_id" && p.value == "watch ad") ++n;
        return n;
    }
    StickerControlMgr* board() { return StickerControlMgr::Instance(); }
    // Counts cells whose star object is active. The cells exist whether filled or not, so the size
    // of the list says nothing about the stars.
    int filledCells() {
        int n = 0;
        for (const auto& cell : board()->m_listSticker) n += cell.get()->m_goStar.get()->activeSelf() ? 1 : 0;
        return n;
    }
    bool rewardEnabled() { return board()->m_btnReward.get()->interactable(); }
    // Reopens the preference file, dropping whatever was not saved, and makes the money
    // manager again from it: what a new run of the game would find.
    void restart() {
        // The path is copied before the close because the same file has to be opened again. The
        // ASSERT macros return from this helper alone, not from the calling test, which is also
        // why it returns void.
        auto& prefs = h.runtime().prefs();
        const auto file = prefs.path();
        ASSERT_FALSE(file.empty());
        prefs.close();
        ASSERT_TRUE(prefs.open(file));
        // The old manager must be gone before the new one is created, hence the immediate destroy.
        // The fixture's money pointer would dangle after it, so it is set again here; the last
        // check proves that the new object took over as the instance.
        QVMoneyManager::Instance()->sceneObject()->destroyImmediate();
        money = engine::SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        ASSERT_EQ(QVMoneyManager::Instance(), money);
    }
};

// The cool-down flag picks the dialog: 1 gives the offer, 0 the wait notice. Neither dialog may
// start the video or send an event by merely opening.
TEST_F(ShopAndSticker, TheFreeMedalButtonOffersAVideoOnlyOnceTheCoolDownIsOver) {
    struct Case {
        int coolTimeOver;
        bool offer;  // a Yes/No offer, otherwise the OK wait notice
        std::string text;
    };
    const Case cases[] = {
        {1, true, table->GetString("STR_AD_INFO_1") + "\n" + table->GetString("STR_AD_INFO_3")},
        {0, false, table->GetString("STR_WAIT_AD_COOLTIME")},
    };
    loadSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coolTimeOver);
        money->SetAdCoolTimeOver(c.coolTimeOver);
        open("Shop");
        // The returned list is dropped on purpose: reading it starts a new one, so the check below
        // sees just the sounds of the tap.
        playedSince();
        h.clearLog();
        ASSERT_TRUE(h.click(find("Canvas/Offer/FreeMedal")));
        h.frame();
        EXPECT_TRUE(h.logged("OnClick_Buy_Medal_Free"));
        EXPECT_EQ(playedSince(), (std::vector<std::string>{"btn_popup"}));
        ASSERT_NE(topPopup(), nullptr);
        // Both dialog types are compared with the expected choice, so a popup carrying both
        // components, or neither, fails as well.
        EXPECT_EQ(topPopup()->getComponent<GameModelDialogYesNo>() != nullptr, c.offer);
        EXPECT_EQ(topPopup()->getComponent<GameModelDialogOk>() != nullptr, !c.offer);
        EXPECT_EQ(dialogText(), c.text);
        if (!c.offer) {
            // OK only closes the notice.
            auto* ok = topPopup()->getComponent<GameModelDialogOk>();
            ASSERT_NE(ok, nullptr);
            ASSERT_TRUE(h.click(ok->btnOk.get()->sceneObject()));
            h.frame();
            EXPECT_TRUE(popups().empty());
        }
        EXPECT_EQ(video->shows, 0);
        EXPECT_EQ(watchAdEvents(), 0);
        // Empties the popup stack and lets a frame pass, so the next case's topPopup cannot be a
        // dialog left from this one.
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

TEST_F(ShopAndSticker, AnsweringTheOfferShowsTheVideoAndCountsItOnce) {
    struct Case {
        const char* name;
        bool yes;
        bool paid;  // the video runs to its end
        int shows, events, medals, coolTimeOver;
    };
    // Asking for the video is what sends the event; watching to the end is what pays and starts
    // the cool-down. So the early close counts 1 show and 1 event, but 0 medals, and leaves the
    // flag at 1. The paid case has to stay last, because the check after the loop needs the flag
    // at 0.
    const Case cases[] = {
        {"no", false, false, 0, 0, 0, 1},
        {"yes, closed early", true, false, 1, 1, 0, 1},
        {"yes, watched to the end", true, true, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        money->SetAdCoolTimeOver(1);
        video->shows = 0;
        analytics->clear();
        // Taken anew for each case because the balance carries over; the table holds the change,
        // not the total.
        const int medals = money->medal();
        open("Shop");
        ASSERT_TRUE(h.click(find("Canvas/Offer/FreeMedal")));
        h.frame();
        answer(c.yes);
        h.frame();
        EXPECT_EQ(video->shows, c.shows);
        EXPECT_EQ(watchAdEvents(), c.events);
        // The fake reports nothing by itself. The reward is sent before the close, and the
        // early-closed case gets the close without a reward, which must pay nothing.
        if (c.paid) video->emitRewarded(1.0, "medal");
        if (c.yes) video->emitClosed();
        h.frame(2);
        EXPECT_EQ(money->medal(), medals + c.medals);
        // The stored value is checked next to the live one, so a medal that is counted but not
        // saved fails. The default of -1 keeps a key that was never written from passing as a
        // balance of 0.
        EXPECT_EQ(h.runtime().prefs().getInt(QVMoneyManager::kKeyMedal, -1), medals + c.medals);
        EXPECT_EQ(money->adCoolTimeOver(), c.coolTimeOver);
        EXPECT_EQ(watchAdEvents(), c.events) << "the video's end sends nothing more";
        WindowManager::Instance()->PopAll();
        h.frame();
    }
    // Right after a paid video the same button only asks to wait.
    ASSERT_TRUE(h.click(find("Canvas/Offer/FreeMedal")));
    h.frame();
    EXPECT_EQ(dialogText(), table->GetString("STR_WAIT_AD_COOLTIME"));
}

TEST_F(ShopAndSticker, TheShopsCaptionsAndItsResetHandler) {
    open("Shop");
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::shop);
    EXPECT_EQ(text("Canvas/Title"), table->GetString("BTN_SHOP"));
    EXPECT_EQ(text("Canvas/Prev"), table->GetString("BTN_PREV"));
    EXPECT_EQ(text("Canvas/Offer/Caption"), table->GetString("STR_FREE_MEDAL"));
    EXPECT_EQ(text("Canvas/Offer/Desc"), table->GetString("STR_AD_INFO_1"));
    // Both balances are made non-zero first; otherwise the zeros after the reset would prove
    // nothing.
    money->AddMedal(7);
    money->AddPoint(9);
    ShopControlMgr::Instance()->OnClick_Reset();
    EXPECT_EQ(money->medal(), 0);
    EXPECT_EQ(money->point(), 0);
    EXPECT_EQ(h.runtime().prefs().getInt(QVMoneyManager::kKeyPoint, -1), 0);
}

TEST_F(ShopAndSticker, TheBoardShowsOneStarPerCellAndTradesThirtyForFiveMedals) {
    struct Case {
        int stars;
        bool enabled;
        bool traded;
    };
    // 29 and 30 stand on either side of the price; 0 and 1 check the empty board and the first
    // cell.
    const Case cases[] = {{0, false, false}, {1, false, false}, {29, false, false}, {30, true, true}};
    loadSounds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        setStars(c.stars);
        const int medals = money->medal();
        open("Sticker");
        ASSERT_EQ(board()->m_listSticker.size(), 30u);
        EXPECT_EQ(filledCells(), c.stars);
        // The count alone would accept stars in any cells. This asks for an unbroken run from the
        // first cell: with 29 stars, cells 0 to 28 are lit and cell 29 is dark.
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(board()->m_listSticker[i].get()->m_goStar.get()->activeSelf(), i < c.stars) << i;
        EXPECT_EQ(rewardEnabled(), c.enabled);
        playedSince();
        // A tap reaching the handler without enough stars only plays the button sound.
        board()->OnClick_Reward();
        h.frame();
        // The lists are compared in order, so in a trade the button sound must come before the
        // reward sound.
        const std::vector<std::string> sounds =
            c.traded ? std::vector<std::string>{"btn_common", "speed_levelup"} : std::vector<std::string>{"btn_common"};
        EXPECT_EQ(playedSince(), sounds);
        EXPECT_EQ(money->starCount(), c.traded ? 0 : c.stars);
        // At 30 stars the balance drops to 0 and the medals rise by 5; at 29 both stay as they
        // were.
        EXPECT_EQ(money->medal(), medals + (c.traded ? 5 : 0));
        EXPECT_EQ(filledCells(), c.traded ? 0 : c.stars);
        // Holds in each case: below 30 the button was not enabled to begin with, and after the
        // trade the balance is 0.
        EXPECT_FALSE(rewardEnabled());
        EXPECT_EQ(dialogText(), c.traded ? table->GetString("STR_REWARD_COMPLETE") : "");
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

TEST_F(ShopAndSticker, TheRewardIsKeptAfterARestart) {
    setStars(30);
    const int medals = money->medal();
    open("Sticker");
    ASSERT_TRUE(rewardEnabled());
    // Goes through the real button, unlike the board test above that calls the handler, so the
    // link from the button to the trade is covered too.
    ASSERT_TRUE(h.click(find("Canvas/Reward")));
    h.frame();
    ASSERT_EQ(dialogText(), table->GetString("STR_REWARD_COMPLETE"));
    WindowManager::Instance()->PopAll();

    // From here on, money is a new manager that knows just what the file holds; the medals taken
    // before the trade are a local copy and stay valid for comparison.
    restart();
    EXPECT_EQ(money->starCount(), 0);
    EXPECT_EQ(money->medal(), medals + 5);
    open("Sticker");
    EXPECT_EQ(filledCells(), 0);
    EXPECT_FALSE(rewardEnabled());
    // A disabled button takes no tap.
    ASSERT_TRUE(h.click(find("Canvas/Reward")));
    h.frame();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(money->medal(), medals + 5);
}

TEST_F(ShopAndSticker, TheBoardsCaptions) {
    open("Sticker");
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::sticker);
    EXPECT_EQ(text("Canvas/Title"), table->GetString("STR_STICKER"));
    EXPECT_EQ(text("Canvas/Prev"), table->GetString("BTN_PREV"));
    EXPECT_EQ(text("Canvas/Desc"), table->GetString("STR_GET_REWARD_STAR"));
    EXPECT_EQ(text("Canvas/Reward"), table->GetString("STR_REWARD") + " 5" + table->GetString("STR_MEDAL"));
}

TEST_F(ShopAndSticker, ABoardWithFewerAnchorsShowsFewerCellsAndStillNeedsThirtyStars) {
    // 29 is more than the ten cells of the small board but less than the price. All ten cells fill
    // while the button stays off, which shows that the price does not follow the number of cells.
    setStars(29);
    open("Sticker");
    // A copy of the controller on a board of 10 anchors, as a smaller layout would give it.
    auto* small = engine::SceneObject::create("SmallBoard")->addComponent<StickerControlMgr>();
    // The template, button and anchors are set before the next frame runs, since the cells checked
    // below are made from them during it.
    small->m_prefabSticker = kStickerCellPath;
    auto* button = engine::ui::button(find("Canvas"), "SmallReward", {0, 0}, {100, 40}, "", "");
    small->m_btnReward = button;
    for (int i = 0; i < 10; ++i)
        small->m_anchorStickers.emplace_back(
            engine::ui::rect(find("Canvas/Board"), "Small" + std::to_string(i), {0, 0}, {10, 10}));
    h.frame();
    ASSERT_EQ(small->m_listSticker.size(), 10u);
    for (const auto& cell : small->m_listSticker) EXPECT_TRUE(cell.get()->m_goStar.get()->activeSelf());
    EXPECT_FALSE(button->interactable());
    // A missing template is logged and makes no cell.
    auto* broken = engine::SceneObject::create("BrokenBoard")->addComponent<StickerControlMgr>();
    broken->m_prefabSticker = "Prefabs/Menus/NoSuchCell";
    // The anchor is a real one, so the missing template is the one reason left for the empty list.
    broken->m_anchorStickers.emplace_back(find("Canvas/Board/Anchor0"));
    h.frame();
    EXPECT_TRUE(broken->m_listSticker.empty());
    EXPECT_TRUE(h.logged("StickerControlMgr : no sticker cell template Prefabs/Menus/NoSuchCell"));
}

TEST_F(ShopAndSticker, TheMenuBarOptionAndBackButtonsOfBothScreens) {
    loadSounds();
    struct Bar {
        const char* scene;
        const char* own;  // the bar button of the scene itself
    };
    const Bar bars[] = {{"Shop", "Shop"}, {"Sticker", "Sticker"}};
    struct Case {
        const char* button;
        const char* scene;  // the scene afterwards
        const char* sound;
    };
    std::vector<Case> cases;
    // The expected targets come from the shared button table, so a bar button added there is
    // tested on both screens without a change here.
    for (const menubar::BarButton& b : menubar::kBarButtons) cases.push_back({b.button, b.scene, "btn_change"});
    cases.push_back({"Canvas/Prev", "StageSection", "btn_change"});
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.scene);
        open(bar.scene);
        for (const menubar::BarButton& b : menubar::kBarButtons)
            EXPECT_EQ(text(b.label), table->GetString(b.key)) << b.label;
        EXPECT_TRUE(shown("Canvas/TopBar/Medal"));
        EXPECT_TRUE(shown("Canvas/TopBar/Point"));

        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            // Opened again for each button, because the tap before may have led to another scene.
            open(bar.scene);
            // A scene's own button must not reload it. On the Shop screen, "Canvas/MenuBar/Shop"
            // is the own button, so the scene stays Shop and its load count does not rise, though
            // the tap still plays its sound.
            const bool own = std::string(c.button) == std::string("Canvas/MenuBar/") + bar.own;
            const char* after = own ? bar.scene : c.scene;
            playedSince();
            const std::size_t before = loads(after);
            ASSERT_TRUE(h.click(find(c.button)));
            h.frame();
            EXPECT_EQ(activeScene(), after);
            auto sounds = playedSince();
            // The lobby music can start with the new scene; it is taken out so that the tap's own
            // sound is compared alone.
            std::erase(sounds, "bgm_lobby (loop)");
            EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
            // One more frame before counting, so a second load asked for late would show up in the
            // count.
            h.frame();
            EXPECT_EQ(loads(after), before + (own ? 0 : 1));
        }

        // The option popup opens over the scene, which stays.
        open(bar.scene);
        playedSince();
        // A reload would leave the same scene active, so the load count is what proves that the
        // popup opened over the running scene.
        const std::size_t before = loads(bar.scene);
        ASSERT_TRUE(h.click(find("Canvas/TopBar/Option")));
        h.frame();
        EXPECT_EQ(activeScene(), bar.scene);
        EXPECT_EQ(playedSince(), std::vector<std::string>{"btn_popup"});
        h.frame();
        EXPECT_EQ(loads(bar.scene), before);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_NE(topPopup()->getComponent<GameOption>(), nullptr);
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

TEST_F(ShopAndSticker, TheStageScreenLeadsToBothAndTheirMoneyCountersShowTheBalance) {
    money->AddMedal(12);
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"Canvas/MenuBar/Shop", "Shop"}, Case{"Canvas/MenuBar/Sticker", "Sticker"}}) {
        SCOPED_TRACE(c.scene);
        // Each pass starts from the stage screen again, since the tap of the pass before left it.
        openScreen();
        ASSERT_TRUE(h.click(find(c.button)));
        h.frame(2);
        EXPECT_EQ(activeScene(), c.scene);
        EXPECT_EQ(SceneControlManager::Instance()->m_nowScene,
                  std::string(c.scene) == "Shop" ? GAME_SCENE::shop : GAME_SCENE::sticker);
        auto* number = find("Canvas/TopBar/Medal/Number/Digits");
        ASSERT_NE(number, nullptr);
        EXPECT_GT(number->childCount(), 0u) << "the medal counter draws its digits";
    }
}

}  // namespace
