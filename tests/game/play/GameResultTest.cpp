// The end of a game: stars of a distance, the records, marathon metres, unlocking, the quests
// advanced and their order, the reports, the result popup's stars and where OK leads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/quests/QuestType.h"
#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "game/play/GameResultStarControl.h"
#include "game/play/MarathonDialog.h"
#include "services/analytics/FirebaseManager.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/PlayGameMgr.h"
#include "services/sharing/KakaoLinkManager.h"
#include "services/sharing/SnsManager.h"
#include "tests/game/play/PlayFixture.h"

using namespace play_test;

namespace {

// Current quests of every advancing kind, plus a finished one waiting for its reward so that
// no new quests are drawn over them.
const char* kQuests = R"(<?xml version="1.0" encoding="UTF-8"?>
<QuestTable>
  <quest type="0" complete="0" nowcount="0" maxcount="10" nowvalue="0" maxvalue="0" rewardcount="3" stringType="STR_QUEST_COMPLETE_3_STAR"/>
  <quest type="1" complete="0" nowcount="0" maxcount="1" nowvalue="0" maxvalue="100000" rewardcount="2" stringType="STR_QUEST_RUN_3000_METER"/>
  <quest type="3" complete="0" nowcount="0" maxcount="10" nowvalue="0" maxvalue="0" rewardcount="2" stringType="STR_QUEST_ALL_CLEAR_RACE"/>
  <quest type="4" complete="0" nowcount="0" maxcount="10" nowvalue="0" maxvalue="0" rewardcount="2" stringType="STR_QUEST_NEXT_CHALLENGE_OPEN"/>
  <quest type="5" complete="0" nowcount="0" maxcount="10" nowvalue="0" maxvalue="0" rewardcount="2" stringType="STR_QUEST_PLAY_MY_WORD_LIST"/>
  <quest type="2" complete="0" nowcount="5" maxcount="5" nowvalue="0" maxvalue="0" rewardcount="2" stringType="STR_QUEST_ACTION_COMBO"/>
</QuestTable>
)";

// Adds the saving and reporting side to the play fixture. A test calls prepare() once and then
// finish() for each game it wants to end, without playing it: finish() writes the distance, the
// mistake flag and the clock into the controller and runs the same save-and-show step as a real
// end. Tests that need the section count before choosing a section repeat the steps of prepare()
// themselves, because the count is available only after managers().
struct ResultFixture : PlayFixture {
    void prepare(const GameSetup& setup = {}) {
        // Written before the managers are created, so that the quest data is in place when they
        // load.
        put("Quest.xml", kQuests);
        managers();
        SceneObject::create("PlayGameMgr")->addComponent<PlayGameMgr>();
        SceneObject::create("SnsManager")->addComponent<SnsManager>();
        SceneObject::create("KakaoLinkManager")->addComponent<KakaoLinkManager>();
        build(setup);
        h.frame();  // the controller's start clears the flags of the last game
    }
    // Ends the game by the clock at `metres`.
    GameResult* finish(float metres, bool allClear = true) {
        game->fRunDistance = metres;
        game->m_isAllClear = allClear;
        // A clock at zero is what makes the end count as cleared. A game that ends with time left
        // is recorded but does not pass the section.
        game->fGameTime = 0.0f;
        // Empties the list of advanced quests, so that advancedTypes() reports the latest game
        // alone when finish() is called several times in one test.
        if (quests) quests->ResetQuestProceed();
        game->SaveGameResultAndShow();
        // Null when the save step opened no result popup, as with a stage that has no record.
        return popup<GameResult>();
    }
    // May be null for a stage or section without a record. Fetch it again after LoadData() to see
    // what was read from the file.
    std::shared_ptr<Tbl_StageSection_Data> record(int s, int c) { return progress->GetSectionData(s, c); }
    int lastStage() { return progress->GetStageCount() - 1; }
    int finalSection(int s) { return progress->GetSectionCount(s) - 1; }
    std::vector<int> advancedTypes() {
        std::vector<int> types;
        for (const auto& q : quests->m_listProceedQuestData) types.push_back(q->questType);
        return types;
    }
};

}  // namespace

TEST(GameResultScoring, StarsOfADistance) {
    struct Case {
        bool finalSection;
        float metres;
        int stars;
    };
    // The thresholds are inclusive and the distance is not rounded first: 599.9 m stays at one
    // star and 600 m gives two. More metres than the last threshold still give three.
    const Case cases[] = {
        {false, 0, 0},      {false, 499.9f, 0}, {false, 500, 1},    {false, 599.9f, 1},  {false, 600, 2},
        {false, 700, 3},    {false, 5000, 3},   {true, 1499.9f, 0}, {true, 1500, 1},     {true, 1800, 2},
        {true, 2099.9f, 2}, {true, 2100, 3},
    };
    ResultFixture f;
    f.prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.metres) + (c.finalSection ? " final" : ""));
        // Switches the threshold table between 500/600/700 and 1500/1800/2100 without building a
        // new game.
        f.tables->m_isChallengeAllSection = c.finalSection;
        f.game->fRunDistance = c.metres;
        EXPECT_EQ(f.game->GetRewardStarCount(), c.stars);
    }
}

TEST(GameResultScoring, FirstClearCreditsMarathonMetresOnceAndTheRecordsSurviveAReload) {
    ResultFixture f;
    f.prepare({.stage = 0, .section = 2});
    // The section has to be unpassed and the next one locked beforehand, otherwise the checks
    // below would prove nothing.
    ASSERT_FALSE(f.record(0, 2)->isPass);
    ASSERT_TRUE(f.record(0, 3)->isLock);
    const int starsBefore = f.money->starCount();

    GameResult* result = f.finish(612.5f);
    ASSERT_NE(result, nullptr);
    // The label drops the fraction, while the record keeps 612.5 as the reload below shows.
    EXPECT_EQ(result->m_textNowDistance.get()->text(), "612m");
    EXPECT_EQ(result->m_textBestDistance.get()->text(), "612m");
    SceneObject* marathon = result->m_goMarathonResult.get();
    EXPECT_TRUE(marathon->activeSelf());
    // The first clear of an ordinary section is worth a fixed 150 m here, whatever distance was
    // run.
    EXPECT_EQ(marathon->getComponent<MarathonDialog>()->m_textDistance.get()->text(), "Marathon Distance 150m");
    EXPECT_TRUE(f.progress->m_isOpenNextChallenge);
    // 612.5 m earns two stars, and the player's balance is capped at 30, so a balance near the cap
    // grows by less.
    EXPECT_EQ(f.money->starCount(), std::min(starsBefore + 2, 30));

    // Again, shorter and with fewer stars: no metres, the best and the stars stay.
    f.progress->m_isOpenNextChallenge = false;
    result = f.finish(520.0f);
    EXPECT_FALSE(result->m_goMarathonResult.get()->activeSelf());
    EXPECT_EQ(result->m_textNowDistance.get()->text(), "520m");
    EXPECT_EQ(result->m_textBestDistance.get()->text(), "612m");
    EXPECT_FALSE(f.progress->m_isOpenNextChallenge);

    // Replaces the records in memory with the saved ones, so the following checks are about the
    // file.
    f.progress->LoadData();
    auto played = f.record(0, 2);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->isPass);
    EXPECT_FLOAT_EQ(played->fBestDistance, 612.5f);
    EXPECT_EQ(played->nStarCount, 2);
    EXPECT_FALSE(f.record(0, 3)->isLock);
    // A clear unlocks one section, not the whole rest of the stage.
    EXPECT_TRUE(f.record(0, 4)->isLock);
}

TEST(GameResultScoring, UnlockChainToTheFinalSectionAndTheNextStage) {
    struct Case {
        const char* name;
        int section;  // -1: the stage's final section
        int nextStage;
        int nextSection;
    };
    // Negative numbers count back from the end of the stage: -1 is the final section and -2 the
    // one before it. As the next section, -1 again means the final one.
    const Case cases[] = {
        {"word section", 0, 0, 1},
        {"last word section", -2, 0, -1},
        {"final section", -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        f.put("Quest.xml", kQuests);
        f.managers();
        const int last = f.finalSection(0);
        // With a final section at index 8, -2 becomes 8 + 1 - 2 = 7.
        const int section = c.section >= 0 ? c.section : last + 1 + c.section;
        const int nextSection = c.nextSection >= 0 ? c.nextSection : last;
        const bool isFinal = section == last;
        f.build({.stage = 0, .section = section, .finalSection = isFinal});
        f.h.frame();
        ASSERT_TRUE(f.record(c.nextStage, nextSection)->isLock);
        // The shortest distance that earns one star in this kind of section, so one star is shown
        // to be enough to unlock.
        f.finish(isFinal ? 1500.0f : 500.0f);
        EXPECT_FALSE(f.record(c.nextStage, nextSection)->isLock);
        EXPECT_TRUE(f.progress->m_isOpenNextChallenge);
        EXPECT_FALSE(f.progress->m_isAllStageClear);
    }
}

TEST(GameResultScoring, OnlyTheFirstClearOfTheLastFinalSectionEndsTheCourse) {
    ResultFixture f;
    f.put("Quest.xml", kQuests);
    f.managers();
    // The indexes come from the loaded progress, so managers() must have run first and the test
    // does not depend on the number of stages.
    const int s = f.lastStage();
    const int c = f.finalSection(s);
    f.build({.stage = s, .section = c, .finalSection = true});
    f.h.frame();
    GameResult* result = f.finish(1600.0f);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(f.progress->m_isAllStageClear);
    EXPECT_TRUE(result->m_goMarathonResult.get()->activeSelf());
    // A final section credits 400 m, against 150 m for an ordinary one.
    EXPECT_EQ(result->m_goMarathonResult.get()->getComponent<MarathonDialog>()->m_textDistance.get()->text(),
              "Marathon Distance 400m");
    // The pass reaches the file although nothing was unlocked after it.
    f.progress->LoadData();
    EXPECT_TRUE(f.record(s, c)->isPass);

    // Cleared by hand, so that a second clear of the same section would be noticed if it ended the
    // course again.
    f.progress->m_isAllStageClear = false;
    f.finish(1700.0f);
    EXPECT_FALSE(f.progress->m_isAllStageClear);
}

TEST(GameResultScoring, QuestsAdvanceInOrder) {
    struct Case {
        const char* name;
        WORD_TYPE type;
        int section;
        bool playedBefore;
        float metres;
        bool allClear;
        std::vector<int> order;
    };
    using Q = QuestType;
    auto n = [](Q q) { return static_cast<int>(q); };
    // The order of the list matters, not just its content. The distance quest advances even
    // without a star, by 120 m in that case, while opening the next challenge needs a first clear.
    // The word book advances its own quest at two stars and nothing at one.
    const Case cases[] = {
        {"three stars, first clear", WORD_TYPE::StageSection, 0, false, 700, true,
         {n(Q::Next_Challenge_Open), n(Q::Run_3000_meter), n(Q::All_Clear_Race), n(Q::Complete_3_Star)}},
        {"three stars with a mistake, again", WORD_TYPE::StageSection, 0, true, 700, false,
         {n(Q::Run_3000_meter), n(Q::Complete_3_Star)}},
        {"one star, no mistake", WORD_TYPE::StageSection, 0, false, 500, true,
         {n(Q::Next_Challenge_Open), n(Q::Run_3000_meter)}},
        {"no star", WORD_TYPE::StageSection, 0, false, 120, true, {n(Q::Run_3000_meter)}},
        {"word book, two stars", WORD_TYPE::Custom, 0, false, 600, true, {n(Q::Play_My_Word_List)}},
        {"word book, one star", WORD_TYPE::Custom, 0, false, 500, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        f.prepare({.section = c.section, .type = c.type});
        // This first game passes the section, so the second is no longer a first clear. Its own
        // quest advances are dropped from the list when finish() is called again.
        if (c.playedBefore) f.finish(c.metres);
        f.finish(c.metres, c.allClear);
        EXPECT_EQ(f.advancedTypes(), c.order);
        if (c.type == WORD_TYPE::StageSection) {
            auto run = f.quests->FindQuestData(QuestType::Run_3000_meter);
            // The list is reset between games but the quest's value is not: two games of 700 m add
            // up to 1400. The quest's maximum of 100000 is far out of reach, so it does not
            // complete here.
            EXPECT_EQ(run->questNowValue, static_cast<int>(c.metres) * (c.playedBefore ? 2 : 1));
        }
    }
}

TEST(GameResultScoring, WordBookKeepsItsBestDistanceButTheLatestStars) {
    ResultFixture f;
    f.prepare({.section = 0, .type = WORD_TYPE::Custom});
    // Kept across both games, so the checks below see the changes made to the record in memory
    // before the file is read again.
    auto record = f.custom->GetSectionData(0, 0);
    ASSERT_NE(record, nullptr);
    f.finish(710.0f);
    EXPECT_EQ(record->nStarCount, 3);
    GameResult* result = f.finish(540.0f);
    // Differs from the course, where a weaker game leaves the star count alone: here 540 m
    // overwrites three stars with one, while the best distance stays at 710.
    EXPECT_EQ(record->nStarCount, 1);
    EXPECT_FLOAT_EQ(record->fBestDistance, 710.0f);
    EXPECT_EQ(result->m_textBestDistance.get()->text(), "710m");
    EXPECT_FALSE(result->m_goMarathonResult.get()->activeSelf());
    // Both rules must also hold in the file, so the record is loaded and fetched anew.
    f.custom->LoadData();
    auto reloaded = f.custom->GetSectionData(0, 0);
    EXPECT_EQ(reloaded->nStarCount, 1);
    EXPECT_FLOAT_EQ(reloaded->fBestDistance, 710.0f);
}

TEST(GameResultScoring, WordBookSectionWithoutARecordShowsANoticeAndStillTheResult) {
    ResultFixture f;
    f.prepare({.section = 7, .type = WORD_TYPE::Custom});
    // The case depends on the word book having no section 7.
    ASSERT_EQ(f.custom->GetSectionData(0, 7), nullptr);
    // Compared as an optional, so a file that was missing before must also be missing afterwards.
    const auto before = f.h.runtime().dataFolder().readFile("CustomSectionInfo.xml");
    GameResult* result = f.finish(650.0f);
    ASSERT_NE(result, nullptr);
    // With no stored best to compare against, the distance just run is shown as the best.
    EXPECT_EQ(result->m_textBestDistance.get()->text(), "650m");
    bool notice = false;
    // The notice and the result are open at the same time, so the popups are searched for the
    // notice by its type and text.
    for (SceneObject* p : WindowManager::Instance()->popups())
        if (auto* ok = p->getComponent<GameModelDialogOk>())
            notice = ok->txtDesc.get() && ok->txtDesc.get()->text() == "custom stage:0 section: 7 game result error!!";
    EXPECT_TRUE(notice);
    EXPECT_EQ(f.h.runtime().dataFolder().readFile("CustomSectionInfo.xml"), before);
}

TEST(GameResultScoring, CourseSectionWithoutARecordOpensNothing) {
    ResultFixture f;
    // No stage has index 99, so the lookup of the record yields null. Unlike the word book case,
    // the save step then stops before the result popup and the star credit.
    f.prepare({.stage = 99, .section = 0});
    const int stars = f.money->starCount();
    EXPECT_EQ(f.finish(800.0f), nullptr);
    EXPECT_EQ(f.money->starCount(), stars);
    EXPECT_TRUE(f.h.logged("GetSectionData stage is null"));
}

TEST(GameResultScoring, AnEnergyGameEndedByTheEnergyIsNotClearedButRecorded) {
    ResultFixture f;
    f.prepare({.section = 1, .style = GAME_STYLE::Always_Run_Base});
    f.game->fRunDistance = 720.0f;
    f.game->fGameTime = 30.0f;  // time was left
    // Called directly because finish() would set the clock to zero and turn this into a cleared
    // game.
    f.game->SaveGameResultAndShow();
    auto played = f.record(0, 1);
    // Stars and best distance are stored, but without the pass the next section stays locked and
    // no marathon metres are credited.
    EXPECT_FALSE(played->isPass);
    EXPECT_EQ(played->nStarCount, 3);
    EXPECT_FLOAT_EQ(played->fBestDistance, 720.0f);
    EXPECT_TRUE(f.record(0, 2)->isLock);
    EXPECT_FALSE(f.popup<GameResult>()->m_goMarathonResult.get()->activeSelf());
}

TEST(GameResultPopup, FinalSectionReportsTheDistanceAndTheAchievementOnlyWithStars) {
    struct Case {
        float metres;
        bool achievement;
    };
    // 812.6 m is below the 1500 m needed for a star in a final section, and 1650 m is above it.
    // The score is reported in both cases.
    for (const Case& c : {Case{812.6f, false}, Case{1650.0f, true}}) {
        SCOPED_TRACE(c.metres);
        ResultFixture f;
        f.put("Quest.xml", kQuests);
        f.managers();
        SceneObject::create("PlayGameMgr")->addComponent<PlayGameMgr>();
        const int last = f.finalSection(2);
        f.build({.stage = 2, .section = last, .finalSection = true});
        f.h.frame();
        f.finish(c.metres);
        // Stage index 2 is the third stage in the identifiers, and the reported score is cut to
        // whole metres: 812.6 becomes 812.
        EXPECT_TRUE(f.h.logged("ReportScore : leaderboard_3_stage_board " + std::to_string(static_cast<int>(c.metres))));
        EXPECT_EQ(f.h.logged("UnlockAchievement : achievement_3_stage_clear 100"), c.achievement);
        // Matched by its start alone, because the number that follows depends on the player's
        // stars.
        EXPECT_TRUE(f.loggedStart("ReportScore : leaderboard_star_ranking "));
    }
}

// The stars appear at 1.5, 2.5 and 3.5 s after the popup opens.
TEST(GameResultPopup, StarsAppearOnePerSecondAfterTheFirstWait) {
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        ResultFixture f;
        f.prepare();
        // The star count is passed in and not derived from the distance, so 100 m can be shown
        // with three stars.
        f.game->ShowGameResult(100, 100, stars, 0);
        GameResult* result = f.popup<GameResult>();
        ASSERT_NE(result, nullptr);
        GameResultStarControl* row = result->m_starControl.get();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->m_listStar.size(), 3u);
        const double opened = f.h.runtime().time();
        // -1 stands for a star that was not shown, which the checks below use for the stars beyond
        // the count.
        std::vector<double> shownAt(3, -1.0);
        // Runs on past the last star at 3.5 s, so an extra star that appeared a second later would
        // be caught as well.
        while (f.h.runtime().time() - opened < 5.0) {
            f.h.frame();
            for (int i = 0; i < 3; ++i)
                if (shownAt[i] < 0 && row->m_listStar[i].get()->activeSelf()) shownAt[i] = f.h.runtime().time() - opened;
        }
        for (int i = 0; i < 3; ++i) {
            if (i < stars)
                EXPECT_NEAR(shownAt[i], 1.5 + i, 1.5 / 64);
            else
                EXPECT_LT(shownAt[i], 0.0);
        }
        EXPECT_TRUE(f.h.logged("Reward nStarCount : " + std::to_string(stars)));
    }
}

TEST(GameResultPopup, OkLeadsToTheNextScene) {
    enum Answer { None, Yes, No };
    struct Case {
        const char* name;
        WORD_TYPE type;
        bool finalSection;
        bool allStageClear;
        Answer answer;
        const char* scene;
        bool shared;
    };
    // Two choices are covered: the final section asks about sharing before it leaves, and a
    // finished course leads to the ending instead of the section list. The answer decides about
    // the share but not about the scene.
    const Case cases[] = {
        {"word book", WORD_TYPE::Custom, false, false, None, "CustomWord", false},
        {"ordinary section", WORD_TYPE::StageSection, false, false, None, "StageSection", false},
        {"ordinary section after the course", WORD_TYPE::StageSection, false, true, None, "Ending", false},
        {"final section, share", WORD_TYPE::StageSection, true, false, Yes, "StageSection", true},
        {"final section, no share", WORD_TYPE::StageSection, true, false, No, "StageSection", false},
        {"last final section, share", WORD_TYPE::StageSection, true, true, Yes, "Ending", true},
        {"last final section, no share", WORD_TYPE::StageSection, true, true, No, "Ending", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        for (auto [name, index] : {std::pair{"StageSection", 2}, {"CustomWord", 3}, {"Ending", 11}})
            f.h.runtime().scenes().registerScene(name, index, [](engine::Scene&) {});
        // Preparing runs a frame in which the controller clears the flags of the last game, so the
        // course flag can be set only after this.
        f.prepare({.stage = 2, .section = c.finalSection ? 8 : 0, .finalSection = c.finalSection, .type = c.type});
        f.game->ShowGameResult(1612.4f, 1612.4f, 1, 0);
        // Set after the popup is open and before OK, so the choice of scene is made at the click.
        f.progress->m_isAllStageClear = c.allStageClear;
        GameResult* result = f.popup<GameResult>();
        result->OnClick_OK();
        // Searched below the result popup, because the question is opened as its child. Without a
        // question OK leaves at once.
        auto* dialog = result->sceneObject()->getComponentInChildren<GameModelDialogYesNo>();
        EXPECT_EQ(dialog != nullptr, c.answer != None);
        if (dialog) {
            EXPECT_EQ(dialog->txtDesc.get()->text(), f.tables->GetString("STR_RECOMMEND_FRIEND"));
            (c.answer == Yes ? dialog->btnYes : dialog->btnNo).get()->onClick.invoke();
        }
        // The scene change takes effect with the next frame, so the active scene is read after it.
        f.h.frame();
        EXPECT_EQ(f.h.runtime().scenes().activeScene()->name(), c.scene);
        // Stage index 2 is written as 3 and 1612.4 m as 1612 m.
        EXPECT_EQ(f.h.logged("ShareToTwitter : Lexidash 3stage 1612m (en)"), c.shared);
    }
}

// The feed share carries the game's own texts, not placeholders.
TEST(GameResultPopup, SharesCarryRealTexts) {
    ResultFixture f;
    f.prepare({.stage = 2});
    f.game->ShowGameResult(812.6f, 900, 1, 0);
    GameResult* result = f.popup<GameResult>();
    result->OnClick_Facebook();
    // The expected line is put together from the string table, so the test follows a change of the
    // texts.
    EXPECT_TRUE(f.h.logged("PostingFaceBook : " + f.tables->GetString("STR_SHARE_NAME") + " / " +
                           f.tables->GetString("STR_SHARE_CAPTION") + " / " + f.tables->GetString("STR_SHARE_DESCRIPTION")));
    EXPECT_FALSE(f.h.logged("testname"));
    result->OnClick_Twitter();
    EXPECT_TRUE(f.h.logged("ShareToTwitter : Lexidash 3stage 812m (en)"));
    result->OnClick_Instagram();
    EXPECT_TRUE(f.h.logged("OpenInstagram"));
}

TEST(GameResultPopup, AnalyticsLanguageFallsBackToTheDeviceLanguageName) {
    ResultFixture f;
    f.prepare();
    struct Case {
        const char* code;
        const char* device;
        const char* label;
    } cases[] = {
        {"non", "ko", "Korean"},      {"non", "nl_NL", "Dutch"},     {"non", "cs", "Czech"},
        {"non", "he_IL", "Hebrew"},   {"non", "zh_TW", "ChineseTraditional"},
        {"non", "hi_IN", "Unknown"},  {"ja", "nl", "ja"},
    };
    // The result popup's share analytics and the option popup's share tag name it alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        f.tables->m_strTwoLetterLanguageCode = c.code;
        engine::Settings::shared().set("language", c.device);
        EXPECT_EQ(GameResult::AnalyticsLanguage(), c.label);
        // The two functions are separate entry points, so a change to the names in one has to keep
        // the other in step.
        EXPECT_EQ(FirebaseManager::LanguagePart(), c.label);
    }
}

TEST(GameResultPopup, StageIdsPerCourse) {
    struct Case {
        LevelType level;
        int stage;
        const char* board;
    };
    // The index is zero-based and the board number one higher: 21 gives board 22. An index outside
    // the course's range, such as 22 or -1 in Basic or 5 in Kids, falls back to board 1 of the
    // same course.
    const Case cases[] = {
        {LevelType::Basic, 0, "leaderboard_1_stage_board"},
        {LevelType::Basic, 21, "leaderboard_22_stage_board"},
        {LevelType::Basic, 22, "leaderboard_1_stage_board"},
        {LevelType::Basic, -1, "leaderboard_1_stage_board"},
        {LevelType::Kids, 4, "leaderboard_5_stage_board_kids"},
        {LevelType::Kids, 5, "leaderboard_1_stage_board_kids"},
        {LevelType::Toeic_900, 8, "leaderboard_9_stage_board_toeic_900"},
    };
    ResultFixture f;
    f.prepare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        // The lookup takes just the stage and reads the course from this shared manager, so the
        // level has to be set before the call.
        SelectLevelManager::Instance()->m_levelType = c.level;
        EXPECT_EQ(GPGSIds::GetLeaderboardId_By_Stage(c.stage), c.board);
    }
}
