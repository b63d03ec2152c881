// The word-list popup: its rows and buttons for each kind of selection, the challenge's gates
// (medals, word counts, the final section) and where a challenge leads, and the refresh event.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CommonEvents.h"
#include "game/menus/wordlist/GameModelWordList.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"

using road_test::WordGame;

namespace {

// For tests that need one game. The table-driven tests further down use plain TEST and build a new
// game for each case, so that words and medals do not carry over.
struct WordListPopupTest : ::testing::Test {
    WordGame game;

    void SetUp() override { game.load("StageSection"); }

    // Sets the selection before the push, because the popup reads it to build its rows, and then
    // runs a frame so that the rows exist. Null is returned when the push fails, after an EXPECT
    // has recorded it.
    GameModelWordList* open(int stage, int section, bool isAll, WORD_TYPE type) {
        game.tables->SetChallengeInfo(stage, section, isAll, type);
        engine::SceneObject* popup = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        EXPECT_NE(popup, nullptr);
        game.h.frame();
        return popup ? popup->getComponent<GameModelWordList>() : nullptr;
    }
    std::vector<ContentWord*> rows(GameModelWordList* list) {
        std::vector<ContentWord*> out;
        for (auto& r : list->m_listContentWord)
            if (auto* row = r.get()) out.push_back(row);
        return out;
    }
    std::string str(const char* key) { return game.tables->GetString(key); }
};

}  // namespace

TEST_F(WordListPopupTest, RowsShowTheSelectionInOrderOnAlternatingBackgroundsThirtyUnitsApart) {
    GameModelWordList* list = open(0, 0, false, WORD_TYPE::StageSection);
    ASSERT_NE(list, nullptr);
    auto words = game.tables->GetChallengeWord();
    ASSERT_NE(words, nullptr);
    auto shown = rows(list);
    // Stops here on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(shown.size(), words->size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        ContentWord* row = shown[i];
        EXPECT_EQ(row->m_textAlphabet.get()->text(), (*words)[i]->alphabet);
        EXPECT_EQ(row->m_textMean.get()->text(), (*words)[i]->mean);
        EXPECT_EQ(row->m_wordData, (*words)[i]);  // the table's own record
        auto pos = row->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_FLOAT_EQ(pos.x, -10.0f);
        // Row 0 sits at -15, row 1 at -45 and row 2 at -75: half a row height down for the first,
        // then 30 for each further row.
        EXPECT_FLOAT_EQ(pos.y, -15.0f - 30.0f * static_cast<float>(i));
        // Even rows keep the first background and odd rows use the second, so exactly one of the
        // two is visible.
        EXPECT_EQ(row->m_back.get()->activeSelf(), i % 2 == 0);
        EXPECT_EQ(row->m_back_2.get()->activeSelf(), i % 2 == 1);
    }
    EXPECT_EQ(list->m_textTitle.get()->text(), str("STR_WORD_LIST"));
    EXPECT_EQ(list->m_textChallenge.get()->text(), str("STR_CHALLENGE"));
}

// Edit buttons depend on the kind alone: word-book rows have them, course rows do not. The add
// button also needs a single section with fewer than 20 words, which is why 19 and 20 are both
// listed.
TEST(WordListPopup, EditButtonsAndTheAddButtonFollowTheKindOfSelection) {
    struct Case {
        const char* name;
        int section;
        bool isAll;
        WORD_TYPE type;
        int customWords;  // words put into word-book section 1 first
        bool editShown;
        bool addShown;
    };
    const Case cases[] = {
        {"course section", 0, false, WORD_TYPE::StageSection, 0, false, false},
        {"course final section", 8, true, WORD_TYPE::StageSection, 0, false, false},
        {"word-book section of 3", 1, false, WORD_TYPE::Custom, 3, true, true},
        {"word-book section of 19", 1, false, WORD_TYPE::Custom, 19, true, true},
        {"word-book section of 20", 1, false, WORD_TYPE::Custom, 20, true, false},
        {"word-book final section", 2, true, WORD_TYPE::Custom, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordGame fresh;
        fresh.load("StageSection");
        // Fills section 1 because section 0 already holds a word, which would shift the counts.
        // The course cases pass 0 and add nothing.
        fresh.fillCustomSection(1, c.customWords);
        fresh.tables->SetChallengeInfo(0, c.section, c.isAll, c.type);
        engine::SceneObject* popup = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        ASSERT_NE(popup, nullptr);
        fresh.h.frame();
        auto* list = popup->getComponent<GameModelWordList>();
        // Without this check an empty list would pass, as the loop below would have nothing to
        // compare.
        ASSERT_FALSE(list->m_listContentWord.empty());
        for (auto& r : list->m_listContentWord) EXPECT_EQ(r.get()->m_goBtnEdit.get()->activeSelf(), c.editShown);
        EXPECT_EQ(list->m_goBtnAddWord.get()->activeSelf(), c.addShown);
    }
}

// The gates run in a fixed order. Medals come first: with 0 medals and 3 words the player is sent
// to the shop and not told about the word count. A single section's minimum of 5 is checked before
// the question, the final section's minimum of 20 only after Yes.
TEST(WordListPopup, ChallengeGatesAskForTheRightThingAndSpendOneMedalOnlyWhenTheGameStarts) {
    struct Case {
        const char* name;
        int medals;
        int words;  // in word-book section 1 (a final section: in the whole book)
        bool isAll;
        const char* firstKey;   // the dialog the challenge button opens
        const char* secondKey;  // after Yes: a further notice, or null when a scene loads
        const char* scene;      // the scene entered after Yes (null: none)
        int medalsAfter;
    };
    // A medal is spent only in the two cases that reach the game, 3 to 2 and 1 to 0. The final
    // section of 19 words gets as far as Yes and still keeps all 3.
    const Case cases[] = {
        {"5 words", 3, 5, false, "STR_USEMEDAL_CHALLENGE", nullptr, "game", 2},
        {"4 words", 3, 4, false, "STR_NOTICE_CHALLENGE_MIN_WORD_COUNT", nullptr, nullptr, 3},
        {"no words at all", 3, 0, false, "STR_NOTICE_CHALLENGE_MIN_WORD_COUNT", nullptr, nullptr, 3},
        {"0 medals, 3 words", 0, 3, false, "STR_NOMEDAL_GOSHOP", nullptr, "Shop", 0},
        {"0 medals, 20 words", 0, 20, false, "STR_NOMEDAL_GOSHOP", nullptr, "Shop", 0},
        {"final section of 19", 3, 19, true, "STR_USEMEDAL_CHALLENGE", "STR_FINAL_SECTION_WORD_COUNT", nullptr, 3},
        {"final section of 20", 1, 20, true, "STR_USEMEDAL_CHALLENGE", nullptr, "game", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordGame fresh;
        fresh.load("StageSection");
        fresh.setMedals(c.medals);
        if (c.isAll) {
            // The final section holds every word of the book's stage, the first run's own included.
            int already = static_cast<int>(fresh.tables->GetTblWordStage_Custom(0)->size());
            // The book's own word is counted in. For 19 words, section 0 is brought to 19 / 2 = 9
            // by adding 8, and section 1 gets 19 - 9 = 10; for 20 words both end at 10.
            fresh.fillCustomSection(0, c.words / 2 - already, "first");
            fresh.fillCustomSection(1, c.words - c.words / 2, "second");
            // Confirms the total, because one word more or less would move a case across the limit
            // of 20.
            ASSERT_EQ(static_cast<int>(fresh.tables->GetTblWordStage_Custom(0)->size()), c.words);
        } else {
            fresh.fillCustomSection(1, c.words);
        }
        fresh.tables->SetChallengeInfo(0, c.isAll ? 2 : 1, c.isAll, WORD_TYPE::Custom);
        engine::SceneObject* popup = WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
        fresh.h.frame();
        auto* list = popup->getComponent<GameModelWordList>();

        list->OnClickChallenge();
        EXPECT_EQ(fresh.topDialogText(), fresh.tables->GetString(c.firstKey));
        // The flag matters only for a Yes/No question; a word-count notice has just an OK button,
        // and this same call closes it.
        fresh.answerTop(true);
        if (c.secondKey) {
            EXPECT_EQ(fresh.topDialogText(), fresh.tables->GetString(c.secondKey));
        }
        // A scene asked for by the answer or the notice gets another frame to become active before
        // it is checked.
        fresh.h.frame();
        if (c.scene == nullptr) {
            EXPECT_EQ(fresh.activeScene(), "StageSection");
        } else if (std::string(c.scene) == "game") {
            // No pronunciation is in memory yet, so the preparation comes first.
            EXPECT_EQ(fresh.activeScene(), "PrepareMain");
        } else {
            EXPECT_EQ(fresh.activeScene(), c.scene);
        }
        EXPECT_EQ(fresh.money->medal(), c.medalsAfter);
        // The default of -1 tells a balance never stored from a stored 0, so the cases ending at 0
        // also prove that it was saved.
        EXPECT_EQ(fresh.h.runtime().prefs().getInt("word_medal", -1), c.medalsAfter);
    }
}

// The balance has to be read again when the question is answered; the check made when it was
// opened may be out of date by then.
TEST_F(WordListPopupTest, NoSpendingWhenTheMedalIsGoneBeforeTheAnswer) {
    game.setMedals(1);
    game.fillCustomSection(1, 6);
    GameModelWordList* list = open(0, 1, false, WORD_TYPE::Custom);
    // Two questions open, the first answered Yes; the second must not start a free game.
    list->OnClickChallenge();
    list->OnClickChallenge();
    auto open = WindowManager::Instance()->popups();
    // The list popup and the two questions make three.
    ASSERT_GE(open.size(), 3u);
    // The second entry from the end is the first question, covered by the second. Its button is
    // invoked directly, as answerTop reaches only the topmost dialog.
    open[open.size() - 2]->getComponent<GameModelDialogYesNo>()->btnYes.get()->onClick.invoke();
    EXPECT_EQ(game.money->medal(), 0);
    game.answerTop(true);
    EXPECT_EQ(game.money->medal(), 0);
    // The second Yes finds 0 medals and leads to the shop question instead of a game or a negative
    // balance.
    EXPECT_EQ(game.topDialogText(), str("STR_NOMEDAL_GOSHOP"));
}

TEST(WordListPopup, OneClipMissingFromMemoryLeadsToThePreparationAndNoneMissingStraightToMain) {
    // Four of the five clips in memory, then all five: the smallest difference that changes where
    // the challenge leads.
    for (int inMemory : {4, 5}) {
        SCOPED_TRACE(inMemory);
        WordGame game;
        game.load("StageSection");
        game.setMedals(2);
        game.fillCustomSection(1, 5);
        game.tables->SetChallengeInfo(0, 1, false, WORD_TYPE::Custom);
        auto* list =
            WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_WORDLIST, false)->getComponent<GameModelWordList>();
        game.h.frame();
        auto words = game.tables->GetChallengeWord();
        // Speaking a word is what brings its clip into memory; the two frames after the loop let
        // the clips load.
        for (int i = 0; i < inMemory; ++i) SpeechManager::Instance()->PlayText((*words)[i]->alphabet, true);
        game.h.frame(2);
        for (int i = 0; i < inMemory; ++i) ASSERT_TRUE(road_test::inMemory((*words)[i]->alphabet));

        // Called directly, past the medal question, so the popup opens no dialog here. The medal
        // is still spent, 2 to 1, on both ways.
        list->GoToChallenge();
        if (inMemory == 4) {
            // Only the missing clip is listed for preparation. Words 0 to 3 were loaded, so it is
            // the one at index 4.
            ASSERT_EQ(road_test::prepareList().size(), 1u);
            EXPECT_EQ(road_test::prepareList()[0], (*words)[4]->alphabet);
        } else {
            EXPECT_FALSE(SpeechManager::Instance()->isTherePrepareAlphabet());
        }
        game.h.frame();
        EXPECT_EQ(game.activeScene(), inMemory == 4 ? "PrepareMain" : "Main");
        EXPECT_EQ(game.money->medal(), 1);
    }
}

TEST_F(WordListPopupTest, TheRefreshEventRebuildsOnlyWhenItCarriesAGameAccessRecord) {
    game.fillCustomSection(1, 3);
    GameModelWordList* list = open(0, 1, false, WORD_TYPE::Custom);
    ASSERT_EQ(list->m_listContentWord.size(), 3u);
    // Adding to the table does not touch the open list, so the row count changes only through the
    // event.
    game.tables->AddWord_Custom(0, 1, "extra", "추가");

    // The right event with a text as its payload: it must leave the rows alone.
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "", std::any(std::string("x")));
    EXPECT_EQ(list->m_listContentWord.size(), 3u);
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "", std::any(GAME_ACCESS{}));
    // No frame runs between the event and this check, so the rebuild happens within the call that
    // sends the event.
    ASSERT_EQ(list->m_listContentWord.size(), 4u);
    EXPECT_EQ(list->m_listContentWord.back().get()->m_textAlphabet.get()->text(), "extra");
    EXPECT_TRUE(game.h.logged("receive GAME_EVENT.TRY_EVENT_UPDATE_WORD_LIST"));
    // The old rows are gone, not hidden.
    EXPECT_EQ(list->m_goScrollView_Content.get()->childCount(), 4u);
}

// A refresh rebuilds the rows but does not decide again about the add button; that happens when
// the popup opens.
TEST_F(WordListPopupTest, TheAddButtonStaysHiddenAfterADeleteUntilThePopupOpensAgain) {
    game.fillCustomSection(1, 20);
    GameModelWordList* list = open(0, 1, false, WORD_TYPE::Custom);
    EXPECT_FALSE(list->m_goBtnAddWord.get()->activeSelf());
    game.tables->DeleteWord_Custom(0, 1, "word0", "");
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_WORD_LIST, "", std::any(GAME_ACCESS{}));
    EXPECT_EQ(list->m_listContentWord.size(), 19u);
    // 19 words would allow another one, yet the button keeps the state it got when the list held
    // 20.
    EXPECT_FALSE(list->m_goBtnAddWord.get()->activeSelf());
    list->OnClickClose();
    game.h.frame();
    // Makes sure the old popup is really gone, so that the next check looks at a newly opened one.
    EXPECT_TRUE(WindowManager::Instance()->popups().empty());
    GameModelWordList* reopened = open(0, 1, false, WORD_TYPE::Custom);
    EXPECT_TRUE(reopened->m_goBtnAddWord.get()->activeSelf());
}

TEST_F(WordListPopupTest, EveryRowOfALongListCanBeScrolledIntoView) {
    // A course's final section: every word of the stage, far more than the view holds.
    GameModelWordList* list = open(0, 8, true, WORD_TYPE::StageSection);
    auto shown = rows(list);
    // More than 40 rows at 30 units each are over 1200 units of content, so the first and the last
    // row cannot be in view together.
    ASSERT_GT(shown.size(), 40u);
    auto* scroll = list->sceneObject()->find("ScrollView")->getComponent<engine::ScrollRect>();
    game.h.advance(0.5);  // the popup has eased in
    // True only when the whole height of the row lies inside the viewport; half a unit of
    // tolerance on both edges absorbs rounding. The horizontal position is not looked at.
    auto inView = [&](ContentWord* row) {
        engine::Rect view = scroll->viewport.get()->worldRect();
        engine::Rect r = row->sceneObject()->getComponent<engine::RectTransform>()->worldRect();
        return r.y >= view.y - 0.5f && r.y + r.h <= view.y + view.h + 0.5f;
    };
    // A vertical position of 1 is the top of the content and 0 the bottom.
    scroll->setVerticalNormalizedPosition(1.0f);
    game.h.frame();
    EXPECT_TRUE(inView(shown.front()));
    // Each end also checks that the opposite row is out of view; otherwise a list that did not
    // scroll, but showed everything, would pass.
    EXPECT_FALSE(inView(shown.back()));
    scroll->setVerticalNormalizedPosition(0.0f);
    game.h.frame();
    EXPECT_TRUE(inView(shown.back()));
    EXPECT_FALSE(inView(shown.front()));
}
