// The stage screen: which tiles show a lock, the stage arrows and their moves, the stage
// popup, the tile tap, the notices of the screen's start and the captions after a language
// change.

#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/GameModelSelectStage.h"
#include "game/menus/Section.h"
#include "game/menus/Stage.h"
#include "game/menus/StageButton.h"
#include "game/menus/StageControlMgr.h"
#include "game/menus/UISystemButton.h"
#include "services/gameservices/PlayGameMgr.h"
#include "tests/game/menus/MenuTestSupport.h"
#include "tests/support/MenuBarButtons.h"

namespace {

using menutest::MenuFixture;

// Fixture for the stage screen. Tiles are looked up through the live controller at each call, so a
// test must open the screen before using tile or lockShown, while the saved stage and the locks
// can be used without it. savedStage gives -1 when nothing was stored, which keeps that apart from
// a stored stage 0.
struct StageScreen : MenuFixture {
    Section* tile(int i) { return StageControlMgr::Instance()->m_stage.get()->m_list_section.at(i).get(); }
    bool lockShown(int i) { return tile(i)->m_goLock.get()->activeSelf(); }
    int savedStage() { return h.runtime().prefs().getInt(progress->GetStageIndexNameByLevel(), -1); }
    void lockWholeStage(int stage, bool locked) {
        for (int s = 0; s < progress->GetSectionCount(stage); ++s) setLock(stage, s, locked);
    }
};

TEST_F(StageScreen, TheFirstThreeTilesOfTheFirstStageNeverShowALock) {
    // The three stars are there for the last check of this test: they give tile 5 something to
    // lose when a stage without records is shown.
    progress->GetSectionData(1, 5)->nStarCount = 3;
    lockWholeStage(0, true);
    lockWholeStage(1, true);
    // One open section among locked ones shows that the tiles of stage 1 follow their own records
    // and not a state of the whole stage.
    setLock(1, 4, false);
    openScreen();
    ASSERT_EQ(StageControlMgr::Instance()->m_stage.get()->m_list_section.size(), 9u);
    struct Case {
        int stage, section;
        bool shown;
    };
    // All sections of stages 0 and 1 but one are locked, yet tiles 0 to 2 of stage 0 show no lock.
    // The same tiles of stage 1 do, so the exception is for the first stage alone. The order
    // matters: tiles 5 and 8 show a lock in stage 1 before stage 10 must clear it.
    const Case cases[] = {{0, 0, false}, {0, 1, false}, {0, 2, false}, {0, 3, true}, {0, 8, true},
                          {1, 0, true},  {1, 2, true},  {1, 4, false}, {1, 8, true},
                          // Beyond the word table: no records, the tiles' start state.
                          {10, 5, false}, {10, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " section " << c.section);
        // Sets the tiles directly, past the arrows and their lock check, because stage 10 lies
        // beyond what the arrows would reach.
        StageControlMgr::Instance()->m_stage.get()->SetStageInfo(c.stage);
        EXPECT_EQ(lockShown(c.section), c.shown);
        EXPECT_EQ(tile(c.section)->m_nStageIndex, c.stage);
    }
    // Stage 10 is the last one shown, and the same tile had three stars in stage 1, so a star left
    // over from the earlier stage would fail here.
    EXPECT_FALSE(tile(5)->m_starControl.get()->m_star_left.get()->activeSelf());
}

TEST_F(StageScreen, TilesShowCaptionsRecordsAndStars) {
    auto record = progress->GetSectionData(0, 1);
    // The fraction is cut, not rounded: 1234.9 must read "1234m", where rounding would give 1235.
    record->fBestDistance = 1234.9f;
    record->nStarCount = 2;
    openScreen();
    EXPECT_EQ(tile(0)->m_textMain.get()->text(), "1");
    EXPECT_EQ(tile(7)->m_textMain.get()->text(), "8");
    EXPECT_EQ(tile(8)->m_textMain.get()->text(), "최종");
    EXPECT_TRUE(tile(8)->IsAllSection());
    EXPECT_FALSE(tile(7)->IsAllSection());
    EXPECT_EQ(tile(1)->m_textRecord.get()->text(), "1234m");
    EXPECT_EQ(tile(0)->m_textRecord.get()->text(), "");
    auto* stars = tile(1)->m_starControl.get();
    // With two stars the centre one is lit and the right one is not, so the right star stands for
    // the third.
    EXPECT_TRUE(stars->m_star_center.get()->activeSelf());
    EXPECT_FALSE(stars->m_star_right.get()->activeSelf());
}

TEST_F(StageScreen, ArrowsFollowTheStageAndTheLastStage) {
    struct Case {
        int now, max;
        bool prev, next;
    };
    // The previous arrow shows when the stage is above 0, the next arrow when it is below the last
    // stage. {0, 0} is a game with one stage, where both are hidden.
    const Case cases[] = {{0, 0, false, false}, {0, 9, false, true}, {5, 9, true, true}, {9, 9, true, false}};
    openScreen();
    auto* screen = StageControlMgr::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.now << " of " << c.max);
        progress->m_nNowStageIndex = c.now;
        progress->m_nMaxStageIndex = c.max;
        // The fields are written behind the screen's back, so it has to be told to redraw. Indexes
        // start at 0 and captions at 1: stage 5 reads "6 stage".
        screen->ApplyStageInfo();
        EXPECT_EQ(shown("Canvas/PrevStage"), c.prev);
        EXPECT_EQ(shown("Canvas/NextStage"), c.next);
        EXPECT_EQ(text("Canvas/StageButton"), std::to_string(c.now + 1) + " stage");
    }
}

TEST_F(StageScreen, TheNextArrowOpensOnlyAnOpenStageAndSavesIt) {
    // The last stage must lie above stage 1, or the next arrow would be hidden and the tap below
    // would test nothing.
    ASSERT_EQ(progress->m_nMaxStageIndex, 9);
    openScreen();
    // Stage 1 is locked on a first run: the notice, and the stage stays.
    ASSERT_TRUE(progress->GetSectionData(1, 0)->isLock);
    ASSERT_TRUE(h.click(find("Canvas/NextStage")));
    EXPECT_EQ(progress->m_nNowStageIndex, 0);
    EXPECT_EQ(dialogText(), table->GetString("STR_STAGE_LOCK"));
    WindowManager::Instance()->PopAll();
    h.frame();

    // The screen is not reopened after this: the arrow's handler looks at the lock at the time of
    // the tap, so the change counts at once.
    setLock(1, 0, false);
    ASSERT_TRUE(h.click(find("Canvas/NextStage")));
    EXPECT_EQ(progress->m_nNowStageIndex, 1);
    EXPECT_EQ(savedStage(), 1);
    // One tile stands for the rest here: the move must pass the new stage on to the tiles, not
    // just change the progress and the caption.
    EXPECT_EQ(tile(3)->m_nStageIndex, 1);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(text("Canvas/StageButton"), "2 stage");

    ASSERT_TRUE(h.click(find("Canvas/PrevStage")));
    EXPECT_EQ(progress->m_nNowStageIndex, 0);
    // Going back is stored too; without a save the preference would still hold 1.
    EXPECT_EQ(savedStage(), 0);
    EXPECT_FALSE(shown("Canvas/PrevStage"));
    // At stage 0 the handler does nothing more (the button is hidden there).
    StageControlMgr::Instance()->OnPrevStageClicked();
    EXPECT_EQ(progress->m_nNowStageIndex, 0);
}

TEST_F(StageScreen, TheNextArrowAtTheLastStageDoesNothing) {
    progress->m_nNowStageIndex = 9;
    openScreen();
    // The arrow is hidden at the last stage, so the handler is called directly. It must not step
    // to 10, nor show the notice for a locked stage.
    StageControlMgr::Instance()->OnNextStageClicked();
    EXPECT_EQ(progress->m_nNowStageIndex, 9);
    EXPECT_TRUE(popups().empty());
}

TEST_F(StageScreen, ATileTapStoresTheChallengeAndOpensTheWordList) {
    setLock(0, 4, false);
    openScreen();
    struct Case {
        int section;
        bool isFinal;
    };
    // Three kinds of tile: one of the first three, which need no unlocking, one opened by its
    // record, and the final tile, which asks for the whole stage and must set the all-section
    // flag.
    for (const Case c : {Case{1, false}, Case{4, false}, Case{8, true}}) {
        SCOPED_TRACE(c.section);
        // Section 8 is opened while the screen is already up, so the tiles are redrawn to drop its
        // lock; a locked tile would not take the tap. The comma keeps both calls under the
        // condition.
        if (c.isFinal) setLock(0, 8, false), StageControlMgr::Instance()->ApplyStage();
        ASSERT_TRUE(h.click(tile(c.section)->m_goMain.get()));
        EXPECT_EQ(table->m_nChallengeStageIndex, 0);
        EXPECT_EQ(table->m_nChallengeSectionIndex, c.section);
        EXPECT_EQ(table->m_isChallengeAllSection, c.isFinal);
        EXPECT_EQ(table->m_typeChallengeWord, WORD_TYPE::StageSection);
        ASSERT_NE(topPopup(), nullptr);
        EXPECT_EQ(topPopup()->name(), "Popup DialogList(Clone)");
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

TEST_F(StageScreen, ALockedTileTakesNoTap) {
    openScreen();
    // Marker values that a tap on tile 5 could not produce: it would store stage 0, section 5 and
    // the StageSection type. If they are still there afterwards, nothing was written.
    table->SetChallengeInfo(3, 3, false, WORD_TYPE::Custom);
    ASSERT_TRUE(lockShown(5));
    h.click(tile(5)->m_goMain.get());
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(table->m_nChallengeStageIndex, 3);
    EXPECT_EQ(table->m_typeChallengeWord, WORD_TYPE::Custom);
}

TEST_F(StageScreen, TheStagePopupPlacesFiveButtonsARowAndLocksByTheFirstSection) {
    // Twelve stages; the two beyond the word table have no records and count as open.
    progress->m_nMaxStageIndex = 11;
    // Opening the first section is enough to make the whole stage count as open; its other
    // sections are left as they were.
    setLock(3, 0, false);
    openScreen();
    ASSERT_TRUE(h.click(find("Canvas/StageButton")));
    h.frame();
    auto* popup = GameModelSelectStage::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(topPopup()->name(), "Popup SelectStage(Clone)");
    engine::SceneObject* holder = popup->m_goParentStageButton.get();
    // The highest index is 11 and counting starts at 0, hence twelve buttons.
    ASSERT_EQ(holder->childCount(), 12u);
    struct Case {
        int index;
        glm::vec2 position;
        bool open;
    };
    // Column is index % 5 and row is index / 5, with steps of 120 from (-240, 200), rows going
    // down. Index 9 is column 4, row 1, so (240, 80); index 11 is column 1, row 2, so (-120, -40).
    const Case cases[] = {{0, {-240, 200}, true},  {1, {-120, 200}, false}, {3, {120, 200}, true},
                          {4, {240, 200}, false},  {5, {-240, 80}, false},  {9, {240, 80}, false},
                          {10, {-240, -40}, true}, {11, {-120, -40}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine::SceneObject* o = holder->child(static_cast<std::size_t>(c.index));
        auto* button = o->getComponent<StageButton>();
        EXPECT_EQ(button->m_nStageIndex, c.index);
        EXPECT_EQ(button->m_textStage.get()->text(), std::to_string(c.index + 1));
        EXPECT_EQ(o->getComponent<engine::RectTransform>()->anchoredPosition, c.position);
        // Exactly one of the two faces may be active; both are checked because each can be tapped,
        // as the steps below do.
        EXPECT_EQ(button->m_goActive.get()->activeSelf(), c.open);
        EXPECT_EQ(button->m_goDeActive.get()->activeSelf(), !c.open);
    }

    // A locked stage's button takes no tap; an open one shows its stage and closes the popup.
    h.click(holder->child(1)->getComponent<StageButton>()->m_goDeActive.get());
    EXPECT_EQ(progress->m_nNowStageIndex, 0);
    EXPECT_EQ(popups().size(), 1u);
    ASSERT_TRUE(h.click(holder->child(3)->getComponent<StageButton>()->m_goActive.get()));
    h.frame();
    EXPECT_EQ(progress->m_nNowStageIndex, 3);
    EXPECT_EQ(savedStage(), 3);
    EXPECT_EQ(tile(0)->m_nStageIndex, 3);
    EXPECT_EQ(text("Canvas/StageButton"), "4 stage");
    EXPECT_TRUE(popups().empty());
}

TEST_F(StageScreen, TheStagePopupsCloseButtonAndTheCurrentStageOnlyClose) {
    openScreen();
    StageControlMgr::Instance()->OnStageClicked();
    h.frame();
    auto* holder = GameModelSelectStage::Instance()->m_goParentStageButton.get();
    // Stage 0 is the current stage here, so choosing it closes the popup without a move, and no
    // stage index is written.
    holder->child(0)->getComponent<StageButton>()->OnClicked();
    h.frame();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(savedStage(), -1);  // nothing to store

    StageControlMgr::Instance()->OnStageClicked();
    h.frame();
    ASSERT_TRUE(h.click(topPopup()->find("Close")));
    h.frame();
    EXPECT_TRUE(popups().empty());
}

TEST_F(StageScreen, TheOpenedSectionNoticeShowsOnceAndTheSignInOncePerRun) {
    auto* games = engine::SceneObject::create("PlayGameMgr")->addComponent<PlayGameMgr>();
    ASSERT_NE(games, nullptr);
    // Set before the screen opens because the notice is shown at its start, and that start also
    // takes the flag back.
    progress->m_isOpenNextChallenge = true;
    openScreen();
    EXPECT_EQ(dialogText(), table->GetString("STR_NOTICE_OPEN_NEXT_CHALLENGE"));
    EXPECT_FALSE(progress->m_isOpenNextChallenge);
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::stagesection);
    WindowManager::Instance()->PopAll();  // the user's OK

    openScreen();
    h.frame();
    EXPECT_TRUE(popups().empty());
    // The log is not cleared between the two openings, so this one entry covers both: the second
    // opening must not sign in again.
    EXPECT_EQ(h.countLogged("SignIn"), 1u);
    EXPECT_TRUE(PlayGameMgr::Instance()->isOneTimeSign);
}

TEST_F(StageScreen, TheRankingButtonOpensTheConfiguredStarBoard) {
    struct StarBoard {
        StarBoard() { engine::Settings::shared().set("leaderboard_star_ranking", "CgkIstar_board"); }
        // The settings are shared by the whole process. Resetting in a destructor also works when
        // a failed ASSERT leaves the test early.
        ~StarBoard() { engine::Settings::shared().set("leaderboard_star_ranking", ""); }
    } configured;
    engine::SceneObject::create("PlayGameMgr")->addComponent<PlayGameMgr>();
    openScreen();
    h.frame();
    // The popup has to go first, so that the tap below meets the ranking button and not a dialog
    // lying over it.
    WindowManager::Instance()->PopAll();  // the sign-in notice
    h.frame();
    h.clearLog();
    ASSERT_TRUE(h.click(find("Canvas/TopBar/Ranking")));
    // The board id must be the value looked up in the settings; the second check makes sure the
    // setting's key itself is not passed on as the id.
    EXPECT_TRUE(h.logged("ShowLeaderboardUI : CgkIstar_board"));
    EXPECT_FALSE(h.logged("ShowLeaderboardUI : leaderboard_star_ranking"));
}

TEST_F(StageScreen, RegisteredCaptionsFollowALanguageChange) {
    openScreen();
    struct Case {
        const char* path;
        const char* korean;
        const char* english;
    };
    const Case cases[] = {
        {"Canvas/Title", "스테이지 선택", "Select Stage"},   {"Canvas/MenuBar/CustomLabel", "단어장", "Word Book"},
        {"Canvas/MenuBar/ShopLabel", "상점", "Shop"},         {"Canvas/MenuBar/UpgradeLabel", "업그레이드", "Upgrade"},
        {"Canvas/MenuBar/StickerLabel", "스티커", "Stickers"}, {"Canvas/MenuBar/BattleLabel", "대전", "Battle"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.path), c.korean) << c.path;
    // The order counts: the code is saved, the strings are loaded for it, and the registered
    // controls are then given the new texts. The screen is not reopened, so the last call is what
    // changes the captions.
    table->SaveLanguageCode("en");
    table->LoadStringByLanguage();
    table->ReAssignToUiControl();
    for (const Case& c : cases) EXPECT_EQ(text(c.path), c.english) << c.path;
}

TEST_F(StageScreen, MenuButtonsLoadTheirScenes) {
    for (const menubar::BarButton& c : menubar::kBarButtons) {
        // The shared table also serves the other screens; entries without a button here are
        // skipped, since finding them would fail.
        if (!menubar::onStageScreen(c)) continue;
        SCOPED_TRACE(c.button);
        openScreen();
        ASSERT_TRUE(h.click(find(c.button)));
        h.frame();
        EXPECT_EQ(activeScene(), c.scene);
    }
    // Popups whose templates this fixture does not register: nothing opens and nothing fails.
    openScreen();
    // StageSection would also be the active scene after a reload, so the load count is needed to
    // show that none of the three taps loaded it again.
    const std::size_t before = loads("StageSection");
    ASSERT_TRUE(h.click(find("Canvas/MenuBar/Quest")));
    ASSERT_TRUE(h.click(find("Canvas/TopBar/Option")));
    ASSERT_TRUE(h.click(find("Canvas/TopBar/Ranking")));
    h.frame();
    EXPECT_EQ(activeScene(), "StageSection");
    EXPECT_EQ(loads("StageSection"), before);
    EXPECT_TRUE(popups().empty());
}

TEST_F(StageScreen, ButtonsPlayTheirSounds) {
    loadSounds();
    // Without this the next arrow would meet a locked stage and show the notice in place of a
    // move.
    setLock(1, 0, false);
    openScreen();
    // Checks the music of the start and also empties the list, so the first case below begins
    // without it.
    EXPECT_EQ(playedSince(), (std::vector<std::string>{"bgm_lobby (loop)"}));
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> sounds;
    };
    // The order matters: "next stage" moves to stage 1, which is what makes the previous arrow
    // visible for the case after it. Each action looks up its objects when it runs, not when the
    // table is built. An empty list means that the action must stay silent.
    const std::vector<Case> cases = {
        {"tile tap", [&] { h.click(tile(0)->m_goMain.get()); }, {"btn_popup"}},
        {"view button", [&] { tile(0)->BtnClick_View(); }, {}},
        {"next stage", [&] { h.click(find("Canvas/NextStage")); }, {"btn_next"}},
        {"previous stage", [&] { h.click(find("Canvas/PrevStage")); }, {"btn_next"}},
        {"stage popup", [&] { h.click(find("Canvas/StageButton")); }, {"btn_popup"}},
        {"quest", [&] { StageControlMgr::Instance()->OnQuestClicked(); }, {"btn_popup"}},
        {"leaderboard", [&] { StageControlMgr::Instance()->OnViewBoardClicked(); }, {"btn_popup"}},
        {"game explain", [&] { StageControlMgr::Instance()->OnGameExplainButtonClicked(); }, {}},
        {"word book", [&] { StageControlMgr::Instance()->OnCustomButtonClicked(); }, {"btn_change"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(playedSince(), c.sounds);
        WindowManager::Instance()->PopAll();
        h.frame();  // the dim layer goes at the end of the frame
    }
}

TEST_F(StageScreen, TheMenuBarSkipsTheSceneShownNow) {
    using Handler = void (UISystemButton::*)();
    struct Case {
        GAME_SCENE now;
        Handler press;
        const char* scene;  // the scene afterwards
    };
    // The screen really shown is StageSection in each case, so ending there means that the press
    // was ignored. A shop press with shop as the current scene is ignored, while a custom press
    // from shop loads CustomWord.
    const Case cases[] = {
        {GAME_SCENE::stagesection, &UISystemButton::OnSectionButtonClicked, "StageSection"},
        {GAME_SCENE::stagesection, &UISystemButton::OnShopButtonClicked, "Shop"},
        {GAME_SCENE::shop, &UISystemButton::OnShopButtonClicked, "StageSection"},
        {GAME_SCENE::custom, &UISystemButton::OnCustomButtonClicked, "StageSection"},
        {GAME_SCENE::shop, &UISystemButton::OnCustomButtonClicked, "CustomWord"},
        {GAME_SCENE::battle, &UISystemButton::OnBattleButtonClicked, "StageSection"},
        {GAME_SCENE::stagesection, &UISystemButton::OnStickerButtonClicked, "Sticker"},
        {GAME_SCENE::upgrade, &UISystemButton::OnUpgradeButtonClicked, "StageSection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scene << " from " << static_cast<int>(c.now));
        openScreen();
        auto* bar = find("Canvas")->getComponent<UISystemButton>();
        // Must come after openScreen, whose start sets the current scene to stagesection. Writing
        // the field by hand tests the skip rule without loading the other scenes first.
        SceneControlManager::Instance()->m_nowScene = c.now;
        (bar->*c.press)();
        h.frame();
        EXPECT_EQ(activeScene(), c.scene);
    }
}

}  // namespace
