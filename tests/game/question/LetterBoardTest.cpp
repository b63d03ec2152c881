// The letter-tile board: slot and tile geometry, fixed letters, placing, the eraser, repeated
// letters and the return of the tiles after a wrong answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/question/QuestionBoardFixture.h"

using namespace question_test;

namespace {

using Points = std::vector<std::pair<float, float>>;

// Works on its own copy, so the caller's list keeps its order. Pairs sort by x, then y, which lets
// two layouts be compared without regard to which shuffled tile landed where.
Points sorted(Points p) {
    std::sort(p.begin(), p.end());
    return p;
}

Points row(float y, std::vector<float> xs) {
    Points p;
    for (float x : xs) p.emplace_back(x, y);
    return p;
}

Points join(std::vector<Points> parts) {
    Points all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Centres of a full row of six: a tile's 80 plus a gap of 10 makes steps of 90, and 2.5 steps
// either side of zero give 225.
const std::vector<float> kSixAcross = {-225, -135, -45, 45, 135, 225};

}  // namespace

// Tiles are 80 x 96 and slots 50 x 60 in the board's templates.
TEST(LetterBoard, SlotAndTileCoordinates) {
    // firstSlotX comes from centring slots 55 apart: n letters start at -(n - 1) * 55 / 2, so the
    // 5 of "apple" start at -110 and the 12 of "construction" at -302.5.
    struct Case {
        const char* word;
        float firstSlotX;
        Points tiles;
    };
    // Rows are 106 apart, a tile's 96 plus 10. Twelve letters fill two rows but start at 298, the
    // height thirteen letters start at, while seven start at 250.
    const Case cases[] = {
        {"apple", -110, row(202, {-180, -90, 0, 90, 180})},
        {"student", -165, join({row(250, kSixAcross), row(144, {0})})},
        {"construction", -302.5f, join({row(298, kSixAcross), row(192, kSixAcross)})},
        {"extraordinary", -330, join({row(298, kSixAcross), row(192, kSixAcross), row(86, {0})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        BoardFixture f;
        f.start(kFiveWords);
        // Has to come before the question is built: a fixed letter would sit shrunk in its slot,
        // and its place in the tile grid would be missing from the list.
        f.noFixedLetters(c.word);
        f.mgr->StartQuestion_Combine_Alphabet("meaning", c.word);
        const std::string word = c.word;
        ASSERT_EQ(f.mgr->m_list_holder.size(), word.size());
        for (std::size_t i = 0; i < word.size(); ++i) {
            engine::Image* slot = f.mgr->m_list_holder[i].get();
            EXPECT_EQ(f.slotOf(slot)->m_alphabet, std::string(1, word[i]));
            EXPECT_EQ(f.positionOf(slot), glm::vec2(c.firstSlotX + 55.0f * static_cast<float>(i), 400.0f));
        }
        Points tiles;
        std::string letters;
        for (auto& b : f.mgr->m_list_button) {
            glm::vec2 p = f.positionOf(b.get());
            tiles.emplace_back(p.x, p.y);
            EXPECT_EQ(f.tileOf(b.get())->GetSavePosition(), p);
            letters += f.tileOf(b.get())->m_alphabet;
        }
        EXPECT_EQ(sorted(tiles), sorted(c.tiles));
        // Comparing sorted letters also checks how often a letter occurs: "student" needs both of
        // its t tiles, not one tile per different letter.
        std::string a = letters, b = word;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
        EXPECT_TRUE(f.active(f.mgr->m_goEraser));
    }
}

// One board lives through the three askings because its manager keeps the count per word.
// "elephant" has 8 letters, so 5, 2 and 0 fixed leave 3, 6 and 8 to place.
TEST(LetterBoard, FixedLettersShrinkWithEachAskingOfTheWord) {
    struct Case {
        int section;
        const char* word;
        std::vector<int> fixed;  // first, second, third letter-tile question of the word
    };
    for (Case c : {Case{kEightLetters, "elephant", {5, 2, 0}}, Case{kOneWord, "frog", {0, 0, 0}}}) {
        SCOPED_TRACE(c.word);
        BoardFixture f;
        f.start(c.section);
        for (int expected : c.fixed) {
            f.ask(WORD_QUESTION::STYLE_2);  // choice questions between do not count
            f.ask(WORD_QUESTION::STYLE_1);
            EXPECT_EQ(f.fixedCount(), expected);
            for (auto& s : f.mgr->m_list_holder) {
                ButtonPointerDown* b = f.slotOf(s.get())->m_alphabet_button.get();
                if (!b) continue;
                AlphabetButton* t = f.tileOf(b);
                EXPECT_TRUE(t->m_isFixed);
                EXPECT_EQ(t->m_alphabet, f.slotOf(s.get())->m_alphabet);
                EXPECT_TRUE(b->onPointerDown.empty());
                EXPECT_EQ(f.positionOf(b), f.positionOf(s.get()));
                // 80 * 0.625 is 50 and 96 * 0.625 is 60, so the shrunken tile covers its slot
                // exactly.
                EXPECT_FLOAT_EQ(b->sceneObject()->transform().localScale.x, 50.0f / 80.0f);
                EXPECT_FLOAT_EQ(b->sceneObject()->transform().localScale.y, 60.0f / 96.0f);
            }
            // A fixed letter takes the leftmost empty slot of its letter.
            for (std::size_t i = 0; i < f.mgr->m_list_holder.size(); ++i) {
                AlphabetHolder* slot = f.slotOf(f.mgr->m_list_holder[i].get());
                if (!slot->m_alphabet_button.get()) continue;
                // "elephant" has an e in slots 0 and 2: if slot 2 holds a fixed e, slot 0 must
                // hold one too.
                for (std::size_t j = 0; j < i; ++j) {
                    AlphabetHolder* left = f.slotOf(f.mgr->m_list_holder[j].get());
                    if (left->m_alphabet == slot->m_alphabet) {
                        EXPECT_NE(left->m_alphabet_button.get(), nullptr);
                    }
                }
            }
        }
    }
}

TEST(LetterBoard, FreeTilesAreLaidOutAgainAroundTheFixedOnes) {
    BoardFixture f;
    f.start(kEightLetters);
    f.ask(WORD_QUESTION::STYLE_1);
    Points free;
    for (auto& b : f.mgr->m_list_button)
        if (!f.tileOf(b.get())->m_isFixed) {
            glm::vec2 p = f.positionOf(b.get());
            free.emplace_back(p.x, p.y);
            EXPECT_FALSE(b.get()->onPointerDown.empty());
        }
    // Five of the eight letters are fixed, so the three left form one centred row at 202, as a
    // three-letter board would, instead of keeping places from a layout of eight.
    EXPECT_EQ(sorted(free), sorted(row(202, {-90, 0, 90})));
}

TEST(LetterBoard, APlacedTileTakesTheFirstFreeSlotAndCannotBeTappedAgain) {
    BoardFixture f;
    f.start(kOneWord);
    f.ask(WORD_QUESTION::STYLE_1);
    // "frog" wants f in its first slot, so tapping r shows that a tile goes to the leftmost empty
    // slot whatever its letter.
    ButtonPointerDown* r = f.freeTile("r");
    f.press(r);
    engine::Image* first = f.mgr->m_list_holder[0].get();
    EXPECT_EQ(f.slotOf(first)->m_alphabet_button.get(), r);
    EXPECT_EQ(f.positionOf(r), f.positionOf(first));
    EXPECT_FLOAT_EQ(r->sceneObject()->transform().localScale.x, 50.0f / 80.0f);
    EXPECT_TRUE(r->onPointerDown.empty());
    EXPECT_EQ(f.mgr->GetRemainFreeHolder(), 3);
}

TEST(LetterBoard, TheEraserTakesBackTheLastFreeTileAndSkipsFixedOnes) {
    BoardFixture f;
    f.start(kEightLetters);
    f.ask(WORD_QUESTION::STYLE_1);
    ASSERT_EQ(f.fixedCount(), 5);
    std::vector<ButtonPointerDown*> freeTiles;
    for (auto& b : f.mgr->m_list_button)
        if (!f.tileOf(b.get())->m_isFixed) freeTiles.push_back(b.get());
    ASSERT_EQ(freeTiles.size(), 3u);
    f.press(freeTiles[0]);
    // Two of the three free slots are now filled, which keeps the board short of a verdict while
    // the eraser is tried.
    f.press(freeTiles[1]);

    f.press(f.mgr->m_goEraser);
    EXPECT_TRUE(f.placed(freeTiles[0]));
    EXPECT_FALSE(f.placed(freeTiles[1]));
    EXPECT_EQ(f.positionOf(freeTiles[1]), f.tileOf(freeTiles[1])->GetSavePosition());
    EXPECT_FLOAT_EQ(freeTiles[1]->sceneObject()->transform().localScale.x, 1.0f);
    // Exactly one handler: none would leave the tile dead, and two would run the placing twice on
    // one tap.
    EXPECT_EQ(freeTiles[1]->onPointerDown.size(), 1u);

    f.press(f.mgr->m_goEraser);
    EXPECT_FALSE(f.placed(freeTiles[0]));
    // Only fixed letters are placed now: the eraser changes nothing.
    f.press(f.mgr->m_goEraser);
    EXPECT_EQ(f.mgr->GetRemainFreeHolder(), 3);
    EXPECT_EQ(f.fixedCount(), 5);
    for (auto& b : f.mgr->m_list_button)
        EXPECT_EQ(f.placed(b.get()), f.tileOf(b.get())->m_isFixed);
}

TEST(LetterBoard, EitherTOfStudentCountsInEitherSlot) {
    for (int firstT : {0, 1}) {
        SCOPED_TRACE(firstT);
        BoardFixture f;
        f.start(kStudent);
        f.noFixedLetters("student");
        f.ask(WORD_QUESTION::STYLE_1);
        f.press(f.freeTile("s"));
        // firstT picks which t tile goes in slot 1; once it is placed, the plain freeTile("t")
        // below finds the other one for slot 6. Over the two rounds both pairings of tile and slot
        // are judged.
        f.press(f.freeTile("t", firstT));
        for (const char* letter : {"u", "d", "e", "n", "t"}) f.press(f.freeTile(letter));
        EXPECT_TRUE(f.mgr->IsWordSuccess());
        EXPECT_FLOAT_EQ(f.game->fEnergy, 17.0f);
        for (auto& b : f.mgr->m_list_button) EXPECT_TRUE(f.tileOf(b.get())->m_goCorrect.get()->activeSelf());
    }
}

TEST(LetterBoard, AfterAWrongAnswerFixedLettersStayAndFreeTilesGoHome) {
    BoardFixture f;
    f.start(kEightLetters, WORD_TYPE::StageSection, WordControlMgr::QuestionAnswerStyle::Wrong_And_Again);
    f.ask(WORD_QUESTION::STYLE_1);
    // No letter occurs more than twice in "elephant", so the three free ones can't all be alike:
    // the first empty slot gets a wrong letter and the verdict is sure to be wrong.
    f.spell(false);
    EXPECT_FLOAT_EQ(f.game->fEnergy, 9.0f);
    for (auto& b : f.mgr->m_list_button) EXPECT_TRUE(f.tileOf(b.get())->m_goWrong.get()->activeSelf());
    f.h.advance(0.6);
    EXPECT_EQ(f.fixedCount(), 5);
    for (auto& b : f.mgr->m_list_button) {
        AlphabetButton* t = f.tileOf(b.get());
        EXPECT_EQ(f.placed(b.get()), t->m_isFixed);
        EXPECT_FALSE(t->m_goWrong.get()->activeSelf());
        EXPECT_EQ(b.get()->onPointerDown.size(), t->m_isFixed ? 0u : 1u);
    }
}

TEST(LetterBoard, ATileTakenBackBeforeTheReturnIsPlacedOnlyOnce) {
    BoardFixture f;
    f.start(kOneWord, WORD_TYPE::StageSection, WordControlMgr::QuestionAnswerStyle::Wrong_And_Again);
    f.ask(WORD_QUESTION::STYLE_1);
    f.spell(false);
    // Read before the eraser runs, since erasing empties the slot and the tile could no longer be
    // found through it.
    ButtonPointerDown* tile = f.slotOf(f.mgr->m_list_holder.back().get())->m_alphabet_button.get();
    f.press(f.mgr->m_goEraser);  // before the tiles return
    f.h.advance(0.6);
    f.press(tile);
    int slotsHoldingIt = 0;
    for (auto& s : f.mgr->m_list_holder) slotsHoldingIt += f.slotOf(s.get())->m_alphabet_button.get() == tile ? 1 : 0;
    // If both the eraser and the later return gave the tile a handler, one tap would fill two
    // slots and leave 2 free instead of 3.
    EXPECT_EQ(slotsHoldingIt, 1);
    EXPECT_EQ(f.mgr->GetRemainFreeHolder(), 3);
}
