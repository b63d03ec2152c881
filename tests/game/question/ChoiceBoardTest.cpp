// The four-choice board: four different choices with one right, the one-word challenge, records
// that read alike, and the wrapping pick of the other choices.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/game/question/QuestionBoardFixture.h"

using namespace question_test;

namespace {

// What a button shows in a style: the meaning in STYLE_3, the spelling otherwise. The prompt shows
// the other side of the word.
std::string shown(WORD_QUESTION style, const Tbl_Word_Data& w) {
    return style == WORD_QUESTION::STYLE_3 ? w.mean : w.alphabet;
}

// Checks the board of the current choice question; returns the labels in button order.
std::vector<std::string> checkChoices(BoardFixture& f, WORD_QUESTION style) {
    std::vector<std::string> labels;
    // The expected heights in button order, 90 apart; the words may be shuffled, the places may
    // not.
    const float ys[] = {400, 310, 220, 130};
    EXPECT_EQ(f.mgr->m_list_btn_answer.size(), 4u);
    int right = 0;
    for (std::size_t i = 0; i < f.mgr->m_list_btn_answer.size(); ++i) {
        ButtonPointerDown* b = f.mgr->m_list_btn_answer[i].get();
        EXPECT_EQ(f.positionOf(b), glm::vec2(0, ys[i]));
        labels.push_back(f.labelOf(b));
        if (f.answerOf(i)->isCorrect) {
            ++right;
            EXPECT_EQ(labels.back(), shown(style, *f.mgr->m_nowWordData));
        }
    }
    // Only a lower bound, because the one-word challenge has four right buttons; the test with
    // several words counts exactly one itself.
    EXPECT_GE(right, 1);
    const std::string prompt = style == WORD_QUESTION::STYLE_3 ? f.mgr->alphabet : f.mgr->mean;
    EXPECT_EQ(f.mgr->m_text_Mean.get()->text(), prompt);
    EXPECT_FALSE(f.active(f.mgr->m_goEraser));
    EXPECT_FALSE(f.active(f.mgr->m_goHint));
    return labels;
}

}  // namespace

TEST(ChoiceBoard, FourDifferentChoicesWithOneRight) {
    struct Case {
        int section;
        WORD_QUESTION style;
    };
    // The look-alike section holds two "bat" records and two words meaning "of great size".
    for (Case c : {Case{kFiveWords, WORD_QUESTION::STYLE_2}, Case{kFiveWords, WORD_QUESTION::STYLE_3},
                   Case{kLookAlikes, WORD_QUESTION::STYLE_2}, Case{kLookAlikes, WORD_QUESTION::STYLE_3}}) {
        // Several seeds with ten questions each, so that look-alike records get many chances to
        // land on one board.
        for (std::uint64_t seed : {1u, 5u, 9u}) {
            SCOPED_TRACE(std::to_string(c.section) + " style " + std::to_string(static_cast<int>(c.style)) + " seed " +
                         std::to_string(seed));
            BoardFixture f(seed);
            f.start(c.section);
            for (int q = 0; q < 10; ++q) {
                f.ask(c.style);
                std::vector<std::string> labels = checkChoices(f, c.style);
                // Compares what the player reads: two records both spelled "bat" would shrink the
                // set to 3.
                EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), 4u);
                int right = 0;
                for (std::size_t i = 0; i < 4; ++i) right += f.answerOf(i)->isCorrect ? 1 : 0;
                EXPECT_EQ(right, 1);
                std::set<Tbl_Word_Data*> records;
                // Compares records by address, unlike the labels above. The four used records
                // include the answer, which the last check confirms.
                for (auto& w : f.mgr->m_listExcept) records.insert(w.get());
                EXPECT_EQ(records.size(), 4u);
                EXPECT_TRUE(records.count(f.mgr->m_nowWordData.get()));
            }
        }
    }
}

TEST(ChoiceBoard, OneWordShowsFourRightButtons) {
    for (WORD_QUESTION style : {WORD_QUESTION::STYLE_2, WORD_QUESTION::STYLE_3}) {
        BoardFixture f;
        f.start(kOneWord);
        f.ask(style);
        std::vector<std::string> labels = checkChoices(f, style);
        const std::string expected = style == WORD_QUESTION::STYLE_2 ? "frog" : "a green jumper";
        // The single word fills all four buttons, so here equal labels are expected and each
        // button has to count as right.
        EXPECT_EQ(labels, std::vector<std::string>(4, expected));
        for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(f.answerOf(i)->isCorrect);
    }
}

TEST(ChoiceBoard, TheOtherChoicesArePickedByAWrappingScan) {
    // Each call makes a separate record, so sun and sun2 are different objects although they are
    // spelled alike.
    auto word = [](std::string a, std::string m) { return std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{a, m}); };
    auto a = word("ant", "1"), b = word("bee", "2"), c = word("cow", "3"), d = word("doe", "4");
    auto sun = word("sun", "day star"), sun2 = word("sun", "the star"), moon = word("moon", "night light");
    struct Case {
        const char* name;
        Tbl_Word_Data_List words;
        std::shared_ptr<Tbl_Word_Data> answer;
        WORD_QUESTION style;
        Tbl_Word_Data_List excluded;
        int start;
        std::shared_ptr<Tbl_Word_Data> expected;
    };
    // The scan begins at start and looks at each word once. With a and c excluded and start 2 it
    // passes c and takes d; with d excluded too it goes on over a to b. If nothing fits, the last
    // word looked at is returned: start 1 of four runs b, c, d, a and gives a. In the look-alike
    // fallback the scan ends on sun2, which reads like the answer, so the answer sun itself is
    // expected.
    const Case cases[] = {
        {"first word at the start", {a, b, c, d}, a, WORD_QUESTION::STYLE_2, {a}, 2, c},
        {"skips excluded words", {a, b, c, d}, a, WORD_QUESTION::STYLE_2, {a, c}, 2, d},
        {"wraps past the end", {a, b, c, d}, a, WORD_QUESTION::STYLE_2, {a, c, d}, 2, b},
        {"all excluded: the last word looked at", {a, b, c, d}, a, WORD_QUESTION::STYLE_2, {a, b, c, d}, 1, a},
        {"all excluded, ending elsewhere", {a, b, c}, a, WORD_QUESTION::STYLE_2, {a, b, c}, 0, c},
        {"skips a record spelled like the answer", {sun, sun2, moon}, sun, WORD_QUESTION::STYLE_2, {sun}, 1, moon},
        {"same spelling is fine when meanings are shown", {sun, sun2, moon}, sun, WORD_QUESTION::STYLE_3, {sun}, 1,
         sun2},
        {"a look-alike fallback gives the answer", {sun, sun2, moon}, sun, WORD_QUESTION::STYLE_2, {sun, moon}, 2,
         sun},
        {"skips a record reading like another choice", {moon, sun, sun2, a}, moon, WORD_QUESTION::STYLE_2,
         {moon, sun}, 2, a},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BoardFixture f;
        f.start(kFiveWords);
        // Replaces the words that start() loaded, so this has to come after it.
        f.mgr->listWordOriginalData = std::make_shared<Tbl_Word_Data_List>(k.words);
        f.mgr->m_nowWordData = k.answer;
        f.mgr->nowQuestionStyle = k.style;
        // The scripted number stands in for the random start of the scan. It is set last, so the
        // preparation above cannot use it up.
        f.script = {k.start};
        // Compares pointers, which is what tells sun from sun2.
        EXPECT_EQ(f.mgr->GetRandomWord_Except_List_Not_Remove_From_Original(k.excluded), k.expected);
        // The pick must leave the word list as it was, in content and in order.
        EXPECT_EQ(*f.mgr->listWordOriginalData, k.words);
    }
}

TEST(ChoiceBoard, AWrongChoiceUnderAgainCanBePressedAgainAndTheRightOneStillWorks) {
    BoardFixture f;
    f.start(kFiveWords);
    f.ask(WORD_QUESTION::STYLE_2);
    ButtonPointerDown* wrong = f.choice(false);
    f.press(wrong);
    // Lets 0.6 s pass between the two presses of the same wrong button, so the second is a press
    // of its own.
    f.h.advance(0.6);
    f.press(wrong);
    EXPECT_TRUE(wrong->sceneObject()->getComponent<AnswerButton>()->m_goWrong.get()->activeSelf());
    EXPECT_FLOAT_EQ(f.game->fEnergy, 8.0f);
    f.press(f.choice(true));
    // The right press adds 3 to the 8 left after the two wrong ones, so the wrong presses have not
    // locked the board.
    EXPECT_FLOAT_EQ(f.game->fEnergy, 11.0f);
}
