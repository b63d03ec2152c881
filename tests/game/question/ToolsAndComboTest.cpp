// The tools beside a question (hint, speaker, word image, add to my words), the combo and the
// fail feedback popups.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/platform/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "framework/widgets/ImageMoveAndAlpha.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/question/MentControl.h"
#include "game/question/QuestionResult.h"
#include "game/question/QuestionResultMgr.h"
#include "game/speech/SpeechManager.h"
#include "services/analytics/FirebaseManager.h"
#include "tests/game/question/QuestionBoardFixture.h"

using namespace question_test;

// ---- Combo ---------------------------------------------------------------------------------

TEST(Combo, CompletesAtTheEleventhRightAnswerInARowAndEveryTenthAfter) {
    BoardFixture f;
    f.start(kFiveWords);
    ComboControl* combo = f.mgr->m_comboControl.get();
    struct Step {
        int rightInARow;
        int count;
        bool complete;
    };
    // The count runs one behind the answers: it stands at -1 before the first, so right answer n
    // gives n - 1 until 10 completes the combo. The next right answer after a completion gives 1,
    // not 0, which makes the period ten: 11, 21, 31. The rows stop on both sides of each
    // completion to catch a shift by one.
    const Step steps[] = {{1, 0, false},  {2, 1, false},  {10, 9, false}, {11, 10, true},
                          {12, 1, false}, {20, 9, false}, {21, 10, true}, {22, 1, false}};
    int done = 0;
    for (Step s : steps) {
        SCOPED_TRACE(s.rightInARow);
        // The answers add up across the steps, so the table has to stay in rising order. A step
        // with a smaller number than the one before it would add no answer and check the old
        // count.
        while (done < s.rightInARow) {
            combo->ProcessSuccess();
            ++done;
        }
        EXPECT_EQ(combo->m_nNowComboCount, s.count);
        EXPECT_EQ(combo->IsComboComplete(), s.complete);
    }
}

TEST(Combo, AWrongAnswerStartsTheRowAgain) {
    BoardFixture f;
    f.start(kFiveWords);
    ComboControl* combo = f.mgr->m_comboControl.get();
    // Nine right answers bring the count to 8, two short of completion. If the wrong answer did
    // not reset it, the combo would complete at i == 2 in the loop below.
    for (int i = 0; i < 9; ++i) combo->ProcessSuccess();
    combo->ProcessFail();
    // The reset goes to -1 rather than 0, so the new row again needs eleven right answers: -1 + 11
    // = 10.
    EXPECT_EQ(combo->m_nNowComboCount, -1);
    for (int i = 1; i <= 11; ++i) {
        combo->ProcessSuccess();
        EXPECT_EQ(combo->IsComboComplete(), i == 11) << i;
    }
}

TEST(Combo, EachStepPlaysItsLight) {
    BoardFixture f;
    f.start(kFiveWords);
    ComboControl* combo = f.mgr->m_comboControl.get();
    // A light counts as lit while the object of its first image is active. Index i belongs to
    // right answer i + 2 of the row.
    auto lit = [&](std::size_t i) {
        return combo->m_arrayCombo[i].get()->m_arrayImageMoveAlpha[0].get()->sceneObject()->activeSelf();
    };
    combo->ProcessSuccess();
    // The first right answer only brings the count to 0, so no light may play yet.
    for (std::size_t i = 0; i < combo->m_arrayCombo.size(); ++i) EXPECT_FALSE(lit(i));
    combo->ProcessSuccess();
    EXPECT_TRUE(lit(0));
    combo->ProcessSuccess();
    EXPECT_TRUE(lit(1));
    f.h.advance(1.1);  // each light rises and fades within a second
    EXPECT_FALSE(lit(0));
    EXPECT_FALSE(lit(1));
}

namespace {

// Current quests of today, one of them a combo quest.
void comboQuest(BoardFixture& f) {
    // The stored quest day has to equal the day of the month on the fixed clock, here 15 in both.
    // Change one and the other must follow, or the quests no longer belong to today.
    f.h.runtime().setWallClock(std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2024, 3, 15)));
    f.h.runtime().prefs().setInt("quest_day", 15);
    f.put("Quest.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuestTable>\n"
          "  <quest type=\"2\" complete=\"0\" nowcount=\"0\" maxcount=\"5\" nowvalue=\"0\" maxvalue=\"0\" "
          "rewardcount=\"2\" stringType=\"Q_COMBO\"/>\n</QuestTable>\n");
    // The manager is created last, when the clock, the preference and the quest file are already
    // in place for it.
    SceneObject::create("QuestDataManager")->addComponent<QuestDataManager>();
}

}  // namespace

// The same eleven right answers are given in both kinds of word list. The speed boost comes in
// both, but the quest moves on only with course words.
TEST(Combo, ACompletedComboBoostsTheRunnerAndAdvancesACourseQuestOnly) {
    struct Case {
        const char* name;
        WORD_TYPE type;
        int section;
        bool quest;
    };
    for (Case c : {Case{"course words", WORD_TYPE::StageSection, kFiveWords, true},
                   Case{"word book", WORD_TYPE::Custom, 0, false}}) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        // The quest data has to exist before the game starts and the combo is completed. The
        // fixture is new in each case, so progress from the course case cannot leak into the word
        // book case.
        comboQuest(f);
        f.start(c.section, c.type);
        ImageNumberController* number = f.mgr->m_numberCombo.get();
        for (int i = 1; i <= 11; ++i) {
            f.ask(WORD_QUESTION::STYLE_2);
            f.press(f.choice(true));
            // The number appears from the second right answer, when the count reaches 1. At the
            // first the count is 0 and the number stays hidden.
            EXPECT_EQ(number->sceneObject()->activeSelf(), i >= 2) << i;
            // The eleventh answer is the one that completes the combo and doubles the speed. The
            // ten before it must leave the factor at 1.
            EXPECT_FLOAT_EQ(f.game->fComboSpeed, i == 11 ? 2.0f : 1.0f) << i;
        }
        EXPECT_EQ(QuestDataManager::Instance()->IsThereQuestProceed(), c.quest);
        if (c.type == WORD_TYPE::Custom) continue;  // the one-word book has no wrong choice
        f.ask(WORD_QUESTION::STYLE_2);
        f.press(f.choice(false));
        EXPECT_FALSE(number->sceneObject()->activeSelf());
    }
}

// ---- Tools ---------------------------------------------------------------------------------

TEST(Tools, ThreeHintsPerGameOnLetterTileQuestionsOnly) {
    BoardFixture f;
    f.start(kOneWord);
    // The points are noted before any hint is used, so that the last check can show that three
    // hints cost none.
    const int points = f.money->point();
    f.ask(WORD_QUESTION::STYLE_2);
    EXPECT_FALSE(f.active(f.mgr->m_goHint));
    // The hints left are counted over the whole game, not per question. The label shows the number
    // before the press, so it reads 3, 2, 1 while m_nHintCount falls to 2, 1, 0.
    for (int left = 3; left > 0; --left) {
        SCOPED_TRACE(left);
        f.ask(WORD_QUESTION::STYLE_1);
        ASSERT_TRUE(f.active(f.mgr->m_goHint));
        EXPECT_EQ(f.mgr->m_textHintCount.get()->text(), std::to_string(left));
        EXPECT_EQ(f.mgr->m_text_Mean.get()->text(), "a green jumper");
        f.press(f.mgr->m_goHint);
        // The hint works by replacing the meaning text with the word itself.
        EXPECT_EQ(f.mgr->m_text_Mean.get()->text(), "frog");
        EXPECT_FALSE(f.active(f.mgr->m_goHint));
        EXPECT_EQ(f.mgr->m_nHintCount, left - 1);
        f.ask(WORD_QUESTION::STYLE_3);
        EXPECT_FALSE(f.active(f.mgr->m_goHint));
    }
    // With the count at 0 even a letter tile question, which offered the button three times above,
    // no longer shows it.
    f.ask(WORD_QUESTION::STYLE_1);
    EXPECT_FALSE(f.active(f.mgr->m_goHint));
    EXPECT_FLOAT_EQ(f.game->fEnergy, 10.0f);
    EXPECT_EQ(f.money->point(), points);
}

TEST(Tools, TheSpeakerPlaysOnlyAClipInMemory) {
    BoardFixture f;
    f.start(kOneWord);
    f.ask(WORD_QUESTION::STYLE_2);
    f.press(f.mgr->m_goSpeaker);  // no speech manager yet: nothing happens
    SceneObject::create("SpeechManager")->addComponent<SpeechManager>();
    f.press(f.mgr->m_goSpeaker);
    // Searching with rfind from position 0 can match only at the start of the line, so this is a
    // prefix test. A line that merely mentions the name further in does not fail it.
    for (const std::string& line : f.h.logTexts()) EXPECT_EQ(line.rfind("PlaySound_ByClip", 0), std::string::npos) << line;
}

TEST(Tools, TheWordImageButtonStaysHiddenWithoutAPictureAndItsPanelToggles) {
    BoardFixture f;
    f.start(kOneWord);
    auto analytics = std::make_shared<engine::FakeAnalytics>();
    // The analytics service is shared beyond this test, so the previous one is kept and put back
    // below. The checks in between are EXPECTs, which do not leave the test early and so cannot
    // skip the restore.
    std::shared_ptr<engine::AnalyticsService> previous = engine::AnalyticsService::sharedPtr();
    engine::AnalyticsService::setShared(analytics);
    SceneObject::create("FirebaseManager")->addComponent<FirebaseManager>();
    f.ask(WORD_QUESTION::STYLE_2);
    EXPECT_FALSE(f.active(f.mgr->m_goButtonWordImage));
    EXPECT_FALSE(f.active(f.mgr->m_goPanelWordImage));
    // The press goes through although the button is hidden, which lets the toggle be tested
    // without a picture.
    f.press(f.mgr->m_goButtonWordImage);
    EXPECT_TRUE(f.active(f.mgr->m_goPanelWordImage));
    f.press(f.mgr->m_goButtonWordImage);
    EXPECT_FALSE(f.active(f.mgr->m_goPanelWordImage));
    int imageEvents = 0;
    for (const auto& e : analytics->events())
        imageEvents += std::any_of(e.parameters.begin(), e.parameters.end(),
                                   [](const engine::AnalyticsParameter& p) { return p.value == "WordImageUse"; });
    EXPECT_EQ(imageEvents, 2);
    engine::AnalyticsService::setShared(previous);
    f.press(f.mgr->m_goButtonWordImage);
    // The panel is open again at this point, and a press on the picture itself closes it, as the
    // button does.
    f.press(f.mgr->m_goWordImage);
    EXPECT_FALSE(f.active(f.mgr->m_goPanelWordImage));
}

namespace {

// Twenty words, w0 to w19, fill the section. None of them is "frog", so that word is refused for
// lack of room and not as a duplicate.
std::string fullBook() {
    std::string words;
    for (int i = 0; i < 20; ++i)
        words += "<string><alphabet>w" + std::to_string(i) + "</alphabet><mean>m</mean></string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<wordcustom><section index=\"0\">" + words +
           "</section></wordcustom>\n";
}

}  // namespace

TEST(Tools, AddToMyWordsReportsAndWritesOnlyOnSuccess) {
    struct Case {
        const char* name;
        bool fullBook;
        const char* word;  // the current word
        bool buttonShown;  // at the question's start
        const char* message;
        bool written;
    };
    const Case cases[] = {
        {"new word", false, "frog", true, "word added", true},
        {"already in the book", false, "test", false, "already there", false},
        {"book full", true, "frog", true, "book full", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        // The full book has to be in the data folder before the game starts, so that it is the
        // book in use when the button is pressed.
        if (c.fullBook) f.put("word_custom.xml", fullBook());
        f.start(kOneWord);
        f.ask(WORD_QUESTION::STYLE_2);
        // Setting the word directly spares a search for a suitable question. The "test" case
        // overwrites it again by asking a question from the word book.
        f.mgr->alphabet = c.word;
        if (std::string(c.word) == "test") {
            // The book's own word as the challenge: its button is hidden from the start.
            f.tables->SetChallengeInfo(0, 0, false, WORD_TYPE::Custom);
            // The word list is built from the challenge, so it has to be prepared again after the
            // challenge changes and before the next question is asked.
            f.mgr->PrepareWordList();
            f.ask(WORD_QUESTION::STYLE_2);
            ASSERT_EQ(f.mgr->alphabet, "test");
        }
        EXPECT_EQ(f.active(f.mgr->m_goAddWordList), c.buttonShown);
        // The result is optional because the file may not exist. A first write then counts as a
        // change too.
        const std::optional<std::string> before = f.h.runtime().dataFolder().readFile("word_custom.xml");

        // The button is pressed even where it is hidden, so the "already there" message is reached
        // as well.
        f.press(f.mgr->m_goAddWordList);
        MentControl* ment = f.mgr->m_mentControlAddWord.get();
        EXPECT_EQ(ment->m_textMent.get()->text(), c.message);
        EXPECT_TRUE(ment->sceneObject()->activeSelf());
        const std::optional<std::string> after = f.h.runtime().dataFolder().readFile("word_custom.xml");
        EXPECT_EQ(after != before, c.written);
        // In the duplicate case the pressed word is "test", so "frog" must still be absent there
        // too.
        EXPECT_EQ(CustomSectionManager::Instance()->IsExistWord("frog"), c.written);
        if (c.written) {
            ASSERT_TRUE(after.has_value());
            EXPECT_NE(after->find("<alphabet>frog</alphabet>"), std::string::npos);
            EXPECT_FALSE(f.active(f.mgr->m_goAddWordList));
        }
        f.h.advance(1.1);  // the message fades out in place
        EXPECT_FALSE(ment->sceneObject()->activeSelf());
    }
}

// ---- Fail popups ---------------------------------------------------------------------------

TEST(FailPopups, EachWrongAnswerShowsOneAndEveryTemplateOncePerPass) {
    BoardFixture f(4);
    f.start(kFiveWords);
    f.ask(WORD_QUESTION::STYLE_2);
    SceneObject* parent = QuestionResultMgr::Instance()->m_goParentDisplay.get();
    std::set<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        f.press(f.choice(false));
        // No time passes between the presses, so the popups pile up under the parent and the
        // newest is the last child.
        ASSERT_EQ(parent->childCount(), static_cast<std::size_t>(i + 1));
        SceneObject* popup = parent->child(static_cast<std::size_t>(i));
        shown.insert(popup->name());
        EXPECT_FLOAT_EQ(popup->getComponent<QuestionResult>()->m_fFadeTime, 0.5f);
    }
    // Three popups giving three different names show that no template repeats within a pass. The
    // set leaves the order open.
    EXPECT_EQ(shown, (std::set<std::string>{"Result Fail 1(Clone)", "Result Fail 2(Clone)", "Result Fail 3(Clone)"}));
    f.h.advance(1.0);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_TRUE(f.h.logged("Destroy(gameObject)"));
    // Right answers show no popup.
    f.press(f.choice(true));
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST(FailPopups, AFadeLogsItsStepsButNotItsFrames) {
    BoardFixture f;
    f.start(kFiveWords);
    f.ask(WORD_QUESTION::STYLE_2);
    f.h.clearLog();
    f.press(f.choice(false));
    f.h.advance(1.0);  // the whole 0.5 s fade, some 60 frames
    // The popup must really be gone, otherwise the counts below would be taken from an unfinished
    // fade and prove little.
    ASSERT_TRUE(f.h.logged("Destroy(gameObject)"));
    EXPECT_EQ(f.h.countLogged("m_state = QestionResultState.ALPHA_DOWN_WAIT"), 1u);
    EXPECT_EQ(f.h.countLoggedContaining("GetAlpha"), 0u);
}

TEST(FailPopups, NoTemplatesLogsAndShowsNothing) {
    BoardFixture f;
    f.start(kFiveWords);
    QuestionResultMgr* results = QuestionResultMgr::Instance();
    results->m_prefab_result_fail.clear();
    // The method is called directly, without a wrong answer. An empty template list must end in a
    // log line and not in an attempt to pick from it.
    results->Display_Fail();
    EXPECT_TRUE(f.h.logged("Display_Fail goPrefab is null"));
    EXPECT_EQ(results->m_goParentDisplay.get()->childCount(), 0u);
}
