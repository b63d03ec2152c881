// The battle board filled in every order: words with repeated letters, each count of fixed
// letters (none to all), fixed from either end of the server's tile row, the fixed-letter
// record coming before its question or with it, and coming only after the first taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/widgets/ButtonPointerDown.h"
#include "game/question/LetterBoardWidgets.h"
#include "tests/battle/match/MatchFixture.h"
#include "tests/game/question/FillOrders.h"

using namespace matchtest;

namespace {

// Fills the battle board by pressing its tiles and compares what it sent with what reached the
// server. A question and its fixed-letter record are handed to the scene, the tests press tiles
// through PointerDown, and expectAnswered checks the finished board and notes the answer due in
// `sent`. The question number ties these together, so it is moved on before each new question.
// Answers need some frames to arrive, so the whole list is compared once, at the end of each test.
AlphabetButton* tileOf(ButtonPointerDown* b) { return b->sceneObject()->getComponent<AlphabetButton>(); }
AlphabetHolder* slotOf(engine::Image* i) { return i->sceneObject()->getComponent<AlphabetHolder>(); }
glm::vec2 positionOf(engine::Component* c) { return c->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition; }

// Indexes into the word tables. A stage of -1 means the word was not found, which the tests check
// before they ask it.
struct Place {
    int stage = -1, section = -1, word = -1;
};

struct BoardFill : MatchFixture {
    // The number of the question on the board; 0 until the first one is asked.
    int number = 0;
    std::vector<std::string> sent;  // what the server should have received, in order

    Place placeOf(const std::string& text) {
        // Searches stage by stage and returns the first place whose text matches exactly, so a
        // word that stands in several places always gives the same one.
        const auto& stages = managers.tables->GetTblWordDataStage_All();
        for (std::size_t s = 0; s < stages.size(); ++s)
            for (std::size_t c = 0; c < stages[s]->listWordSection.size(); ++c) {
                const auto& words = *stages[s]->listWordSection[c]->listWord;
                for (std::size_t w = 0; w < words.size(); ++w)
                    if (words[w]->alphabet == text) return {static_cast<int>(s), static_cast<int>(c), static_cast<int>(w)};
            }
        return {};
    }

    // A letter question of `word` offered in reverse, with the tiles at `fixed` positions fixed
    // by a record that comes before the question or just after it is laid out.
    void ask(const Place& at, const std::string& word, const std::vector<int>& fixed, bool recordFirst) {
        // Runs from 1 to 250 and then starts again at 1 (250 % 250 + 1). It must fit the record's
        // single byte, and two questions in a row must never share a number.
        number = number % 250 + 1;
        std::string offered = word;
        std::reverse(offered.begin(), offered.end());
        auto record = rec<ST_BATTLE_FIXED_ALPHABET>(SC_BATTLE_FIXED_ALPHABET);
        record.nQuestionNumber = static_cast<std::uint8_t>(number);
        record.nLength = static_cast<std::uint8_t>(word.size());
        // The positions count along the offered row, not along the word: for "apple" the row is
        // "elppa", so position 0 fixes the e.
        for (int p : fixed) record.szFixedAlphabet[static_cast<std::size_t>(p)] = 1;
        // The record is sent once, on one side of the question or the other. No frame or tap comes
        // between the two, unlike in the second test.
        if (recordFirst) scene()->OnReceive_FixedAlphabet(record);
        question(number, 0, at.stage, at.section, at.word, offered);
        if (!recordFirst) scene()->OnReceive_FixedAlphabet(record);
    }

    void expectAnswered(const std::string& answer, bool right) {
        // Call this once for each answered question: it also adds the answer to the list checked
        // at the end, so a missed or doubled call would make that comparison fail.
        EXPECT_TRUE(board->isSendAnswer());
        EXPECT_FALSE(board->m_goEraser.get()->activeSelf());
        for (auto& b : board->m_list_button) {
            // Every tile, fixed or tapped, shows the same mark: the board is judged as a whole,
            // not letter by letter.
            EXPECT_EQ(tileOf(b.get())->m_goCorrect.get()->activeSelf(), right);
            EXPECT_EQ(tileOf(b.get())->m_goWrong.get()->activeSelf(), !right);
        }
        sent.push_back(std::to_string(number) + ":" + answer);
    }

    // The letters standing in the slots, in slot order.
    std::string slotLetters() {
        std::string letters;
        // An empty slot adds nothing, so on a board not yet full the result is shorter than the
        // word and has no gap to show it.
        for (auto& s : board->m_list_holder)
            if (ButtonPointerDown* b = slotOf(s.get())->m_alphabet_button.get()) letters += tileOf(b)->m_alphabet;
        return letters;
    }

    void expectEveryAnswerReachedTheServer() {
        // Waits for at least as many answers as expected; the equality below judges their number
        // and order.
        ASSERT_TRUE(battletest::framesUntil(h, [&] { return answers().size() >= sent.size(); }));
        // Leaves time for a surplus answer to arrive. Without it, a board that sent its last
        // answer twice could pass.
        battletest::framesFor(h, std::chrono::milliseconds(100));
        EXPECT_EQ(answers(), sent);
    }
};

// The tiles at the start or at the end of the row.
std::vector<int> ends(std::size_t n, std::size_t count, bool fromTheEnd) {
    std::vector<int> positions;
    // For 5 tiles and a count of 2 this gives 0, 1 from the start and 4, 3 from the end.
    for (std::size_t i = 0; i < count; ++i) positions.push_back(static_cast<int>(fromTheEnd ? n - 1 - i : i));
    return positions;
}

}  // namespace

TEST_F(BoardFill, AFullBoardSendsOneAnswerRightExactlyWhenItSpellsTheWord) {
    startMatch();
    for (const std::string& word : fillorders::kWords) {
        const Place at = placeOf(word);
        ASSERT_GE(at.stage, 0) << word;
        for (std::size_t count = 0; count <= word.size(); ++count)
            for (bool fromTheEnd : {false, true}) {
                // With none or all fixed both ends give the same set, so the second pass would
                // only repeat the first.
                if (fromTheEnd && (count == 0 || count == word.size())) continue;
                for (bool recordFirst : {true, false}) {
                    SCOPED_TRACE(word + ", " + std::to_string(count) + " fixed" + (fromTheEnd ? " from the end" : "") +
                                 (recordFirst ? ", record first" : ", record after"));
                    const std::vector<int> fixed = ends(word.size(), count, fromTheEnd);
                    ask(at, word, fixed, recordFirst);
                    // Laid out the same each time: the free tiles by their place in the row.
                    std::vector<std::size_t> freeTiles;
                    // `tiles` runs in step with freeTiles: for the row "elppa" with positions 0
                    // and 1 fixed they are "ppa" and {2, 3, 4}, so tile 0 of an order is button 2.
                    // `slots` holds the letters wanted by the slots still empty.
                    std::string tiles, slots;
                    for (std::size_t i = 0; i < board->m_list_button.size(); ++i)
                        if (AlphabetButton* t = tileOf(board->m_list_button[i].get()); !t->m_isFixed) {
                            freeTiles.push_back(i);
                            tiles += t->m_alphabet;
                        }
                    for (auto& s : board->m_list_holder)
                        if (!slotOf(s.get())->m_alphabet_button.get()) slots += slotOf(s.get())->m_alphabet;
                    // A board laid out wrongly stops the test here, before the orders use these
                    // sizes as indexes.
                    ASSERT_EQ(tiles.size(), slots.size());
                    ASSERT_EQ(freeTiles.size(), word.size() - count);

                    const std::vector<fillorders::Order> orders = fillorders::Orders(tiles, slots);
                    if (orders.empty()) {
                        // Every letter fixed: nothing is left to tap, and the board is answered.
                        expectAnswered(word, true);
                        continue;
                    }
                    // The layout read above belongs to a question not yet answered, so the first
                    // order is played on it. Each later order needs a new question, and freeTiles
                    // stays valid because the same request gives the same layout.
                    bool first = true;
                    for (const fillorders::Order& order : orders) {
                        std::string tapped;
                        for (int t : order) tapped += tiles[static_cast<std::size_t>(t)];
                        SCOPED_TRACE("tapped " + tapped);
                        if (!first) ask(at, word, fixed, recordFirst);
                        first = false;
                        for (int t : order) {
                            // Checked before every tap, so that only the tap filling the last slot
                            // can send the answer.
                            EXPECT_FALSE(board->isSendAnswer()) << "an answer before the last slot";
                            board->m_list_button[freeTiles[static_cast<std::size_t>(t)]].get()->PointerDown();
                        }
                        EXPECT_EQ(board->GetRemainFreeHolder(), 0);
                        // The letters now in the slots are what must have been sent, right or
                        // wrong. Whether they are right is worked out from the order, not asked of
                        // the board.
                        expectAnswered(slotLetters(), fillorders::Spells(tiles, order, slots));
                    }
                }
            }
    }
    expectEveryAnswerReachedTheServer();
}

// Online the record can follow its question by a frame or more, so taps may come first.
TEST_F(BoardFill, FixedLettersAfterTheFirstTapsLeaveEveryTileInOneSlotAndTheWordSpellable) {
    startMatch();
    // Fetched once, since the same eraser serves every question of the test.
    ButtonPointerDown* eraser = board->m_goEraser.get()->getComponent<ButtonPointerDown>();
    for (const std::string& word : fillorders::kWords) {
        const Place at = placeOf(word);
        ASSERT_GE(at.stage, 0) << word;
        // Starts at one fixed letter, since a record that fixes none would move nothing. The taps
        // below stop one short of the word, because a full board would send its answer before the
        // record came.
        for (std::size_t count = 1; count <= word.size(); ++count)
            for (bool fromTheEnd : {false, true})
                for (std::size_t taps = 1; taps < word.size(); ++taps)
                    for (bool spelling : {true, false}) {
                        SCOPED_TRACE(word + ", " + std::to_string(count) + " fixed" + (fromTheEnd ? " from the end" : "") +
                                     " after " + std::to_string(taps) + (spelling ? " spelling taps" : " taps along the row"));
                        // ask is not used here: it sends question and record together, and the
                        // taps have to fall between them.
                        number = number % 250 + 1;
                        std::string offered = word;
                        std::reverse(offered.begin(), offered.end());
                        question(number, 0, at.stage, at.section, at.word, offered);
                        // Taps that spell the word from the left, or that take the row as it lies.
                        for (std::size_t i = 0; i < taps; ++i) {
                            ButtonPointerDown* tile = nullptr;
                            const std::string letter(1, word[i]);
                            // Takes the first tile that still accepts a tap. One without a pointer
                            // handler is passed over, so a repeated letter, as in "apple", finds
                            // its second tile the second time.
                            for (auto& b : board->m_list_button)
                                if (!b.get()->onPointerDown.empty() && (!spelling || tileOf(b.get())->m_alphabet == letter)) {
                                    tile = b.get();
                                    break;
                                }
                            ASSERT_NE(tile, nullptr);
                            tile->PointerDown();
                        }
                        auto record = rec<ST_BATTLE_FIXED_ALPHABET>(SC_BATTLE_FIXED_ALPHABET);
                        record.nQuestionNumber = static_cast<std::uint8_t>(number);
                        record.nLength = static_cast<std::uint8_t>(word.size());
                        for (int p : ends(word.size(), count, fromTheEnd)) record.szFixedAlphabet[static_cast<std::size_t>(p)] = 1;
                        // The record meets a partly filled board: a tile it fixes may already
                        // stand in a slot, and the slot it needs may hold another tile.
                        scene()->OnReceive_FixedAlphabet(record);

                        std::map<ButtonPointerDown*, int> slotsHolding;
                        for (auto& s : board->m_list_holder)
                            if (ButtonPointerDown* b = slotOf(s.get())->m_alphabet_button.get()) {
                                // Counts the slots that hold each tile. A tile in no slot reads as
                                // 0 below, which is allowed for a free tile but not for a fixed
                                // one.
                                ++slotsHolding[b];
                                EXPECT_EQ(positionOf(b), positionOf(s.get())) << "a placed tile stands on its slot";
                                if (tileOf(b)->m_isFixed) {
                                    // A fixed tile must stand on a slot of its own letter. A
                                    // tapped one may stand on a wrong slot, so it is not checked.
                                    EXPECT_EQ(tileOf(b)->m_alphabet, slotOf(s.get())->m_alphabet);
                                }
                            }
                        for (auto& b : board->m_list_button) {
                            EXPECT_LE(slotsHolding[b.get()], 1) << "one tile in two slots";
                            if (tileOf(b.get())->m_isFixed) {
                                EXPECT_EQ(slotsHolding[b.get()], 1) << "a fixed tile with no slot";
                            }
                        }
                        // For "apple", the taps a, p, p, l leave one slot, and a record fixing the
                        // e fills it with no further tap.
                        if (board->isSendAnswer()) {
                            // The fixed letters filled the last slots: the answer went out then.
                            const std::string letters = slotLetters();
                            // The player may have tapped wrong letters before the record came, so
                            // the answer sent can be wrong; the slots decide which mark is due.
                            expectAnswered(letters, letters == word);
                            continue;
                        }
                        // The player takes back whatever is not fixed and spells the word.
                        for (std::size_t i = 0; i < word.size(); ++i) eraser->PointerDown();
                        // The eraser was pressed once per letter, at least as often as there were
                        // loose tiles, so every tile that is not fixed must be back in its saved
                        // place.
                        for (auto& b : board->m_list_button)
                            if (!tileOf(b.get())->m_isFixed) {
                                EXPECT_EQ(positionOf(b.get()), tileOf(b.get())->GetSavePosition());
                                EXPECT_FLOAT_EQ(b.get()->sceneObject()->transform().localScale.x, 1.0f) << "home at its own size";
                            }
                        for (auto& s : board->m_list_holder) {
                            AlphabetHolder* slot = slotOf(s.get());
                            // After the erasing, only fixed letters still fill a slot, and these
                            // stay as they are.
                            if (slot->m_alphabet_button.get()) continue;
                            ButtonPointerDown* tile = nullptr;
                            // Any tappable tile with the wanted letter will do, since tiles of the
                            // same letter are interchangeable. Going through the slots in order
                            // spells the word from the left around the fixed letters.
                            for (auto& b : board->m_list_button)
                                if (!b.get()->onPointerDown.empty() && tileOf(b.get())->m_alphabet == slot->m_alphabet) {
                                    tile = b.get();
                                    break;
                                }
                            ASSERT_NE(tile, nullptr) << "no free tile for the slot of " << slot->m_alphabet;
                            tile->PointerDown();
                        }
                        // Whatever was tapped before the record came, the word can still be
                        // spelled, and the last of these taps sends it.
                        expectAnswered(word, true);
                    }
    }
    // Also covers the boards that the record itself completed, whose answers were noted in the
    // same list.
    expectEveryAnswerReachedTheServer();
}
