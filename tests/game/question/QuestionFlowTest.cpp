// The question engine: word picks without repeats, the style deck, the start event, the effects
// of every verdict under both answer styles, and one verdict per answer.

#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>

#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "tests/game/question/QuestionBoardFixture.h"

using namespace question_test;
using Style = WordControlMgr::QuestionAnswerStyle;

// The set holds record addresses, so it tells records apart even if they were spelled alike. Five
// askings empty the list; the sixth refills it with the same five records and takes one out, which
// leaves 4.
TEST(QuestionWords, EveryWordOnceBeforeARepeatThenARefill) {
    BoardFixture f(7);
    f.start(kFiveWords);
    std::set<Tbl_Word_Data*> asked;
    for (int i = 0; i < 5; ++i) {
        f.ask(WORD_QUESTION::STYLE_2);
        asked.insert(f.mgr->m_nowWordData.get());
    }
    EXPECT_EQ(asked.size(), 5u);
    EXPECT_TRUE(f.mgr->listWordData.empty());
    f.ask(WORD_QUESTION::STYLE_2);
    ASSERT_NE(f.mgr->m_nowWordData, nullptr);
    EXPECT_TRUE(asked.count(f.mgr->m_nowWordData.get()));
    EXPECT_EQ(f.mgr->listWordData.size(), 4u);
}

// With a single record the list is empty after each question, so the next one has to refill it
// first and "frog" comes up again.
TEST(QuestionWords, OneWordComesFromARefillEveryTime) {
    BoardFixture f;
    f.start(kOneWord);
    for (int i = 0; i < 4; ++i) {
        f.ask(WORD_QUESTION::STYLE_3);
        ASSERT_NE(f.mgr->m_nowWordData, nullptr);
        EXPECT_EQ(f.mgr->m_nowWordData->alphabet, "frog");
        EXPECT_TRUE(f.mgr->listWordData.empty());
    }
}

TEST(QuestionWords, NoListOrAnEmptyOneLogsAndShowsNothing) {
    struct Case {
        int stage, section;
        const char* error;
    };
    // Two ways to have nothing to ask: stage 9 yields no word list at all, while the empty section
    // yields a list from which no word can be drawn. They log different errors.
    for (Case c : {Case{9, 0, "listWordOriginalData is null"}, Case{0, kEmpty, "wordData is null"}}) {
        SCOPED_TRACE(c.error);
        BoardFixture f;
        f.start(kFiveWords);
        // start() needs a section to build the board with; the challenge is then pointed
        // elsewhere, before the first question reads it.
        f.tables->SetChallengeInfo(c.stage, c.section, false, WORD_TYPE::StageSection);
        f.mgr->StartQuestion();
        // Asked twice so that the count of 2 below shows a failed start leaves the board able to
        // try, and log, again.
        f.mgr->StartQuestion();
        EXPECT_EQ(f.h.countLogged(c.error), 2u);
        EXPECT_TRUE(f.mgr->m_list_btn_answer.empty());
        EXPECT_TRUE(f.mgr->m_list_holder.empty());
        EXPECT_EQ(f.mgr->m_text_Mean.get()->text(), "");
        EXPECT_EQ(f.mgr->m_nowWordData, nullptr);
    }
}

TEST(QuestionStyles, SpacesAndHyphensAreNeverLetterTiles) {
    BoardFixture f(3);
    f.start(kSpaced);
    // StartQuestion is called directly because ask() would put its own style in the list and
    // bypass the choice under test. Forty rounds give a stray letter-tile question ample chance to
    // turn up.
    for (int i = 0; i < 40; ++i) {
        f.mgr->StartQuestion();
        EXPECT_NE(f.mgr->nowQuestionStyle, WORD_QUESTION::STYLE_1) << f.mgr->alphabet;
        EXPECT_TRUE(f.mgr->m_list_holder.empty());
        EXPECT_EQ(f.mgr->m_list_btn_answer.size(), 4u);
    }
}

TEST(QuestionStyles, ALettersOnlyWordGetsSixOfTwelveCards) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        BoardFixture f(seed);
        f.start(kFiveWords);
        // The tally starts anew for each deck, so six have to come in both runs of twelve; twelve
        // in 24 questions split 7 and 5 would fail. The order within a deck is left open.
        for (int deck = 0; deck < 2; ++deck) {
            int tiles = 0;
            for (int i = 0; i < 12; ++i) {
                f.mgr->StartQuestion();
                const bool letterTiles = f.mgr->nowQuestionStyle == WORD_QUESTION::STYLE_1;
                tiles += letterTiles ? 1 : 0;
                // Styles alternate at random on one board, so these two checks also show that the
                // slots or choices of the question before are cleared away.
                EXPECT_EQ(!f.mgr->m_list_holder.empty(), letterTiles);
                EXPECT_EQ(f.mgr->m_list_btn_answer.empty(), letterTiles);
            }
            EXPECT_EQ(tiles, 6);
        }
    }
}

TEST(QuestionEvents, TheStartEventAsksOnlyWithAGameAccessArgument) {
    BoardFixture f;
    f.start(kFiveWords);
    // The unsuitable argument goes first, while no word has been asked yet; after a real start the
    // null check would prove nothing. The two log entries at the end show that this event did
    // arrive and was turned down for its argument.
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "", std::string("other"));
    EXPECT_EQ(f.mgr->m_nowWordData, nullptr);
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "", GAME_ACCESS{});
    EXPECT_NE(f.mgr->m_nowWordData, nullptr);
    EXPECT_EQ(f.h.countLogged("receive GAME_EVENT.TRY_EVENT_START_WORD"), 2u);
}

TEST(QuestionEvents, AMatchingTileTellsTheBusAndAMismatchDoesNot) {
    BoardFixture f;
    f.start(kOneWord);
    f.ask(WORD_QUESTION::STYLE_1);
    // Drops what the setup and the asking logged, so the checks below see just the taps.
    f.h.clearLog();
    f.press(f.freeTile("g"));  // the first slot wants "f"
    EXPECT_FALSE(f.h.logged("receive GAME_EVENT.TRY_EVENT_TEST"));
    // Empties the first slot again. Without this, "f" would land in the second slot, which wants
    // "r", and would be a mismatch too.
    f.press(f.mgr->m_goEraser);
    f.press(f.freeTile("f"));
    EXPECT_EQ(f.h.countLogged("receive GAME_EVENT.TRY_EVENT_TEST"), 1u);
}

// ---- Verdicts ------------------------------------------------------------------------------

namespace {

// energy and points are changes from the values before the answer; movesOn tells whether another
// word is up once the follow-up delay has run.
struct VerdictCase {
    const char* name;
    bool letterTiles;
    Style style;
    bool right;
    float energy;  // change
    int points;
    bool movesOn;
};

// Gives one complete answer. Tiles are judged when the last slot fills, a choice at its single
// press, so in both cases the verdict's effects are in place on return.
void answer(BoardFixture& f, const VerdictCase& c) {
    if (c.letterTiles) {
        f.spell(c.right);
    } else {
        f.press(f.choice(c.right));
    }
}

void askFor(BoardFixture& f, bool letterTiles) {
    // The word is drawn at random, so all five are set; this must precede the asking, which is
    // when the board decides what to fix.
    for (const char* w : {"apple", "tiger", "student", "pencil", "river"}) f.noFixedLetters(w);
    f.ask(letterTiles ? WORD_QUESTION::STYLE_1 : WORD_QUESTION::STYLE_2);
}

}  // namespace

TEST(QuestionVerdicts, EnergyPointsAndWhatFollows) {
    const VerdictCase cases[] = {
        {"right choice, again", false, Style::Wrong_And_Again, true, 3, 1, true},
        {"right choice, pass", false, Style::Wrong_And_Pass, true, 3, 1, true},
        {"wrong choice, again", false, Style::Wrong_And_Again, false, -1, 0, false},
        {"wrong choice, pass", false, Style::Wrong_And_Pass, false, -1, 0, true},
        {"right tiles, again", true, Style::Wrong_And_Again, true, 7, 1, true},
        {"right tiles, pass", true, Style::Wrong_And_Pass, true, 7, 1, true},
        {"wrong tiles, again", true, Style::Wrong_And_Again, false, -1, 0, false},
        {"wrong tiles, pass", true, Style::Wrong_And_Pass, false, -1, 0, true},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.start(kFiveWords, WORD_TYPE::StageSection, c.style);
        askFor(f, c.letterTiles);
        // Word and buttons are copied before the answer, as the next question replaces both on the
        // board.
        auto word = f.mgr->m_nowWordData;
        auto buttons = f.mgr->m_list_btn_answer;
        const int points = f.money->point();

        answer(f, c);
        // Checked before the clock moves: the rewards belong to the press itself, and just the
        // next question or the return of the tiles is delayed.
        EXPECT_FLOAT_EQ(f.game->fEnergy, 10.0f + c.energy);
        EXPECT_EQ(f.money->point(), points + c.points);
        EXPECT_EQ(f.mgr->m_comboControl.get()->m_nNowComboCount, c.right ? 0 : -1);
        EXPECT_EQ(f.game->m_isAllClear, c.right);

        f.h.advance(0.6);
        EXPECT_EQ(f.mgr->m_nowWordData != word, c.movesOn);
        // The first question took one of five words and left 4; a next question takes another and
        // leaves 3. No word repeats within a pass, so a changed word is a sound sign of moving on.
        EXPECT_EQ(f.mgr->listWordData.size(), c.movesOn ? 3u : 4u);
        if (c.movesOn) continue;
        if (c.letterTiles) {
            // The free tiles went home and can be tapped again.
            for (auto& b : f.mgr->m_list_button) {
                EXPECT_FALSE(f.placed(b.get()));
                EXPECT_FALSE(b.get()->onPointerDown.empty());
                EXPECT_EQ(f.positionOf(b.get()), f.tileOf(b.get())->GetSavePosition());
            }
            f.spell(true);
        } else {
            EXPECT_EQ(f.mgr->m_list_btn_answer, buttons);
            f.press(f.choice(true));
        }
        // The same question is still there to be answered right.
        EXPECT_EQ(f.money->point(), points + 1);
    }
}

TEST(QuestionVerdicts, OneVerdictPerAnswer) {
    struct Case {
        const char* name;
        bool letterTiles;
        Style style;
        bool right;
        float energy;
        int points;
        int comboCount;
        std::size_t wordsLeft;  // after the follow-up calls ran: 3 when exactly one next question came
    };
    // Repeated answers are dropped except for a wrong choice under Wrong_And_Again, where the
    // board stays open: two presses cost 2 energy and the 4 words left show that no new question
    // came.
    const Case cases[] = {
        {"right choice twice", false, Style::Wrong_And_Again, true, 3, 1, 0, 3},
        {"right choice twice, pass", false, Style::Wrong_And_Pass, true, 3, 1, 0, 3},
        {"wrong choice twice, pass", false, Style::Wrong_And_Pass, false, -1, 0, -1, 3},
        {"wrong choice twice, again: both judged", false, Style::Wrong_And_Again, false, -2, 0, -1, 4},
        {"right tiles erased and placed again", true, Style::Wrong_And_Again, true, 7, 1, 0, 3},
        {"wrong tiles erased and placed again, pass", true, Style::Wrong_And_Pass, false, -1, 0, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardFixture f;
        f.start(kFiveWords, WORD_TYPE::StageSection, c.style);
        askFor(f, c.letterTiles);
        const int points = f.money->point();
        if (c.letterTiles) {
            f.spell(c.right);
            engine::Image* last = f.mgr->m_list_holder.back().get();
            // Kept from before the eraser is pressed, both to compare the slot with afterwards and
            // to tap the tile again.
            ButtonPointerDown* lastTile = f.slotOf(last)->m_alphabet_button.get();
            f.press(f.mgr->m_goEraser);
            EXPECT_EQ(f.slotOf(last)->m_alphabet_button.get(), lastTile);  // the eraser was ignored
            f.press(lastTile);
        } else {
            ButtonPointerDown* b = f.choice(c.right);
            f.press(b);
            f.press(b);
        }
        EXPECT_FLOAT_EQ(f.game->fEnergy, 10.0f + c.energy);
        EXPECT_EQ(f.money->point(), points + c.points);
        EXPECT_EQ(f.mgr->m_comboControl.get()->m_nNowComboCount, c.comboCount);
        // Long enough for two follow-ups in a row; a second one queued by the repeated answer
        // would take another word and leave 2.
        f.h.advance(1.2);
        EXPECT_EQ(f.mgr->listWordData.size(), c.wordsLeft);
    }
}

TEST(QuestionVerdicts, TheNextQuestionOpensTheBoardAgain) {
    BoardFixture f;
    f.start(kFiveWords);
    askFor(f, false);
    f.press(f.choice(true));
    EXPECT_TRUE(f.mgr->isAnswerLocked());
    f.h.advance(0.6);
    EXPECT_FALSE(f.mgr->isAnswerLocked());
    const float energy = f.game->fEnergy;
    // choice() finds nothing on a letter-tile board and press() then fails, so this step depends
    // on the question that followed being a choice question too.
    f.press(f.choice(true));
    EXPECT_FLOAT_EQ(f.game->fEnergy, energy + 3);
}

// The default Wrong_And_Again keeps the question after a wrong choice, so the same button is still
// on the board when its mark is read again after the delay.
TEST(QuestionVerdicts, MarksClearAfterHalfASecond) {
    BoardFixture f;
    f.start(kFiveWords);
    askFor(f, false);
    ButtonPointerDown* wrong = f.choice(false);
    f.press(wrong);
    AnswerButton* a = wrong->sceneObject()->getComponent<AnswerButton>();
    EXPECT_TRUE(a->m_goWrong.get()->activeSelf());
    EXPECT_FALSE(a->m_goCorrect.get()->activeSelf());
    f.h.advance(0.6);
    EXPECT_FALSE(a->m_goWrong.get()->activeSelf());
}
