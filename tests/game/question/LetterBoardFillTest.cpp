// The solo letter board filled in every order: words with repeated letters, at each asking
// (so each count of fixed letters the board gives) and with the fixed letters taken from
// either end of the tile row.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/question/FillOrders.h"
#include "tests/game/question/QuestionBoardFixture.h"

using namespace question_test;

namespace {

// The draws that make the board's shuffle (from the last item down, each swapped with a drawn
// one at or before it) turn 0, 1, ... n - 1 into `target`.
std::vector<int> drawsFor(const std::vector<int>& target) {
    std::vector<int> list(target.size());
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<int>(i);
    std::vector<int> draws;
    for (std::size_t k = list.size(); k >= 2; --k) {
        const auto r = std::find(list.begin(), list.begin() + static_cast<long>(k), target[k - 1]) - list.begin();
        draws.push_back(static_cast<int>(r));
        std::swap(list[static_cast<std::size_t>(r)], list[k - 1]);
    }
    return draws;
}

// 0 to n - 1, or n - 1 down to 0.
std::vector<int> indexes(std::size_t n, bool reversed) {
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int>(reversed ? n - 1 - i : i);
    return order;
}

}  // namespace

TEST(LetterBoardFill, AFullBoardGetsOneVerdictRightExactlyWhenItSpellsTheWord) {
    BoardFixture f;
    f.start(kFiveWords);
    for (const std::string& word : fillorders::kWords) {
        for (int asking : {0, 1, 2}) {
            for (bool fixedFromTheEnd : {false, true}) {
                if (asking == 2 && fixedFromTheEnd) continue;  // nothing is fixed the third time
                SCOPED_TRACE(word + ", asking " + std::to_string(asking) + (fixedFromTheEnd ? ", fixed from the end" : ""));
                // The tiles lie in reverse; the fixed ones are the first or last of the row.
                auto lay = [&] {
                    f.ask(WORD_QUESTION::STYLE_2);  // a new question frees the board after a verdict
                    f.mgr->RemoveAnswerButton();
                    f.mgr->GetShowAlphabet(word)->count = asking;
                    std::vector<int> draws = drawsFor(indexes(word.size(), true));
                    if (asking < 2) {
                        std::vector<int> fixed = drawsFor(indexes(word.size(), fixedFromTheEnd));
                        draws.insert(draws.end(), fixed.begin(), fixed.end());
                    }
                    f.script.assign(draws.begin(), draws.end());
                    f.game->fEnergy = 10.0f;
                    f.mgr->StartQuestion_Combine_Alphabet("meaning", word);
                    ASSERT_TRUE(f.script.empty());
                };
                lay();
                // Laid out the same each time: the free tiles by their place in the row.
                std::vector<std::size_t> freeTiles;
                std::string tiles, slots;
                for (std::size_t i = 0; i < f.mgr->m_list_button.size(); ++i)
                    if (AlphabetButton* t = f.tileOf(f.mgr->m_list_button[i].get()); !t->m_isFixed) {
                        freeTiles.push_back(i);
                        tiles += t->m_alphabet;
                    }
                for (auto& s : f.mgr->m_list_holder)
                    if (!f.slotOf(s.get())->m_alphabet_button.get()) slots += f.slotOf(s.get())->m_alphabet;
                ASSERT_EQ(tiles.size(), slots.size());

                bool first = true;
                for (const fillorders::Order& order : fillorders::Orders(tiles, slots)) {
                    std::string tapped;
                    for (int t : order) tapped += tiles[static_cast<std::size_t>(t)];
                    SCOPED_TRACE("tapped " + tapped);
                    if (!first) lay();
                    first = false;
                    const bool right = fillorders::Spells(tiles, order, slots);
                    for (std::size_t i = 0; i < order.size(); ++i) {
                        EXPECT_FLOAT_EQ(f.game->fEnergy, 10.0f) << "a verdict before the last slot";
                        f.press(f.mgr->m_list_button[freeTiles[static_cast<std::size_t>(order[i])]].get());
                    }
                    EXPECT_EQ(f.mgr->GetRemainFreeHolder(), 0);
                    EXPECT_FLOAT_EQ(f.game->fEnergy, right ? 17.0f : 9.0f);
                    EXPECT_EQ(f.mgr->isAnswerLocked(), right);
                    for (auto& b : f.mgr->m_list_button) {
                        EXPECT_EQ(f.tileOf(b.get())->m_goCorrect.get()->activeSelf(), right);
                        EXPECT_EQ(f.tileOf(b.get())->m_goWrong.get()->activeSelf(), !right);
                    }
                }
            }
        }
    }
}
