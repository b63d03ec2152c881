// The match and its board against the loopback server: a hit lands only at the attack clip's
// hit event and 0.1 s more; a side without a runner has its hit relayed at once; one disconnect
// panel a match; one answer a question; the server's indexes checked (fixed letters, words and
// choices missing from the table); one award a match.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/battle/match/MatchFixture.h"
#include "engine/ui/RectTransform.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/question/AnswerButton.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/runner/RunnerController.h"

using namespace matchtest;

namespace {

// The board's lists hold press handlers and images, while the state the tests check sits in
// another component of the same scene object; these helpers go from the one to the other.
AlphabetButton* tileOf(ButtonPointerDown* b) { return b->sceneObject()->getComponent<AlphabetButton>(); }
AnswerButton* choiceOf(ButtonPointerDown* b) { return b->sceneObject()->getComponent<AnswerButton>(); }
AlphabetHolder* slotOf(engine::Image* i) { return i->sceneObject()->getComponent<AlphabetHolder>(); }

// A word of the course table with at least `letters` plain letters (stage 0).
struct Place {
    // The fixed-letter test searches section 0 of stage 0 and writes just the word index, so the
    // zeros of the other two match the search.
    int stage = 0, section = 0, word = 0;
};

}  // namespace

// The ack puts the new value into reserveHp at once, while hp keeps the old one until the attack
// delivers the hit. The test reads both to show the two steps apart.
TEST_F(MatchFixture, HitPointsChangeOnlyAtTheAttackClipsHitEventAndATenthOfASecondMore) {
    startMatch();
    ASSERT_NE(state->player().runner.get(), nullptr);
    ASSERT_NE(state->enemy().runner.get(), nullptr);
    struct Case {
        const char* name;
        int attacker, target;
        bool targetIsPlayer;
        int hp;
    };
    // Each hp must differ from what the target has at that point, as the wait below ends on a
    // change of hp.
    const Case cases[] = {
        {"the own side attacks", kOwnId, kEnemyId, false, 60},
        {"the opponent attacks", kEnemyId, kOwnId, true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattlePlayer& target = c.targetIsPlayer ? state->player() : state->enemy();
        BattlePlayer& other = c.targetIsPlayer ? state->enemy() : state->player();
        const float before = target.hp;
        const float otherBefore = other.hp;
        matchState()->ProcessAnswerAck(ack(c.attacker, c.target, c.hp));
        // Checked with no frame in between: the reserve has to be set inside ProcessAnswerAck
        // itself.
        EXPECT_FLOAT_EQ(target.reserveHp, static_cast<float>(c.hp));
        const double t0 = h.runtime().time();
        // The clip's event comes 0.25 s into the attack, the hit 0.1 s after it.
        while (h.runtime().time() - t0 < 0.33) {
            // The hit is due at 0.25 + 0.1 = 0.35 s. Stopping at 0.33 s leaves a small margin, as
            // time is looked at once a frame.
            EXPECT_FLOAT_EQ(target.hp, before) << "at " << h.runtime().time() - t0 << " s";
            h.frame();
        }
        while (h.runtime().time() - t0 < 1.0 && target.hp == before) h.frame();
        // The wait above gives up after 1 s, so a hit that does not come fails here instead of
        // hanging the test.
        EXPECT_FLOAT_EQ(target.hp, static_cast<float>(c.hp));
        EXPECT_FLOAT_EQ(other.hp, otherBefore);
        // Lets the rest of this attack run before the next ack, so the two cases do not overlap.
        h.frame(60);
    }
}

// The attacker is the side that loses its runner, so there is no attack clip whose event could
// release the hit on the player.
TEST_F(MatchFixture, ASideWithoutARunnerHasItsHitRelayedAtOnce) {
    startMatch();
    struct Case {
        const char* name;
        std::function<void()> leaveTheOpponentWithoutRunner;
    };
    const Case cases[] = {
        {"its character has no model",
         [&] {
             // The type goes in before CreateRunner is handed the side. The checks below expect
             // the runner from startMatch to be gone as well, not just no new one made.
             state->enemy().nCharType = static_cast<std::uint8_t>(kNoCharacter);
             state->CreateRunner(state->enemy(), match->m_goEnemyPosition.get(), -120.0f, false);
         }},
        {"its model was destroyed", [&] { state->DestroyModel(); }},
    };
    // Lowered by 15 before each ack, which gives 75 and then 60; a new value each time keeps the
    // wait from ending on the old one.
    int hp = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.leaveTheOpponentWithoutRunner();
        EXPECT_EQ(state->enemy().goRunner.get(), nullptr);
        EXPECT_EQ(state->enemy().runner.get(), nullptr);
        h.frame();
        hp -= 15;
        matchState()->ProcessAnswerAck(ack(kEnemyId, kOwnId, hp));
        const double t0 = h.runtime().time();
        while (h.runtime().time() - t0 < 0.2 && state->player().hp != static_cast<float>(hp)) h.frame();
        EXPECT_FLOAT_EQ(state->player().hp, static_cast<float>(hp)) << "no clip to wait for";
        // A hit that goes through the clip takes about 0.35 s, so a limit of 0.2 s tells the
        // direct relay from the animated one.
        EXPECT_LT(h.runtime().time() - t0, 0.2);
    }
}

// The server closes the connection twice and ServerDisconnect is called once by hand; the count of
// exit panels has to stay at 1 through all of it.
TEST_F(MatchFixture, TheConnectionLossIsShownByOnePanelAMatch) {
    startMatch();
    EXPECT_EQ(countObjects("BattleExit(Clone)"), 0);
    server.push({BattleTestServer::close()});
    ASSERT_TRUE(battletest::framesUntil(h, [&] { return match->isServerDisconnect(); }));
    h.frame(2);
    EXPECT_EQ(countObjects("BattleExit(Clone)"), 1);

    // Connected again and lost again, the award shown, and the unused entry point called.
    connect();
    // The award comes while the exit panel is already up. The final counts expect one of each, so
    // neither panel replaces or blocks the other.
    scene()->OnReceive_Battle_Award(1);
    server.push({BattleTestServer::close()});
    // The match has already reported a disconnect, so this wait watches the agent's own connection
    // for the second loss.
    ASSERT_TRUE(battletest::framesUntil(h, [&] { return !agent->IsConnect(); }));
    h.frame(5);
    match->ServerDisconnect();
    h.frame(2);
    EXPECT_EQ(countObjects("BattleExit(Clone)"), 1);
    EXPECT_EQ(countObjects("BattleAward(Clone)"), 1);
}

// Both question kinds get more input than one answer needs, and the server's list at the end must
// hold exactly one entry for each.
TEST_F(MatchFixture, EachQuestionSendsOneAnswer) {
    startMatch();
    const auto w0 = word(0, 0, 0), w1 = word(0, 0, 1), w2 = word(0, 0, 2), w3 = word(0, 0, 3);
    ASSERT_TRUE(w0 && w1 && w2 && w3);

    // A choice question: a wrong press, then the right one and the wrong one again.
    question(1, 1, 0, 0, 2, {}, {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}});
    ASSERT_EQ(board->m_list_btn_answer.size(), 4u);
    ButtonPointerDown* wrong = board->m_list_btn_answer[0].get();
    // The question asks for word 0/0/2. That is the third choice, so index 2 is the right button,
    // and index 0 carries word 0/0/0.
    ButtonPointerDown* right = board->m_list_btn_answer[2].get();
    EXPECT_TRUE(choiceOf(right)->isCorrect);
    EXPECT_FALSE(choiceOf(wrong)->isCorrect);
    // The first press decides the answer: the server gets w0 for question 1, although the right
    // button is pressed straight after.
    wrong->PointerDown();
    right->PointerDown();
    wrong->PointerDown();
    EXPECT_TRUE(choiceOf(right)->m_goCorrect.get()->activeSelf()) << "the right answer is shown";
    EXPECT_TRUE(choiceOf(wrong)->m_goWrong.get()->activeSelf());

    // A letter question: every slot filled with the offered letters in order, then the eraser.
    question(2, 0, 0, 0, 1, w1->alphabet);
    ASSERT_EQ(board->m_list_holder.size(), w1->alphabet.size());
    // A copy of the list, so the two loops below do not depend on what the presses do to the
    // board's own list.
    auto tiles = board->m_list_button;
    // The offered letters are the word itself, so pressing the tiles from first to last spells w1
    // and fills the last slot, which sends the answer. The second round presses the same tiles
    // again and must send nothing.
    for (auto& t : tiles) t.get()->PointerDown();
    for (auto& t : tiles) t.get()->PointerDown();
    board->OnButtonEraser(nullptr);
    EXPECT_TRUE(board->isSendAnswer());
    EXPECT_EQ(board->GetRemainFreeHolder(), 0) << "the eraser does nothing once the answer is out";

    ASSERT_TRUE(battletest::framesUntil(h, [&] { return answers().size() >= 2; }));
    // Without this extra time a surplus third answer could still be on its way when the list is
    // compared.
    battletest::framesFor(h, std::chrono::milliseconds(100));
    EXPECT_EQ(answers(), (std::vector<std::string>{"1:" + w0->alphabet, "2:" + w1->alphabet}));
}

// The length field is a byte from the server and can say 255 while the board has four tiles. The
// number of locked tiles must stay within both the length and the tiles, and a record for another
// question must lock none.
TEST_F(MatchFixture, FixedLettersStayWithinTheWordTheFlagsAndTheTiles) {
    startMatch();
    // A word of plain letters with at least 4 of them.
    Place at;
    std::shared_ptr<Tbl_Word_Data> w;
    // Takes the first fitting word among the first 40 indexes. An index may give null, so that is
    // tested before the letters are read.
    for (int i = 0; i < 40 && !w; ++i) {
        auto candidate = word(0, 0, i);
        if (candidate && candidate->alphabet.size() >= 4 && WordControlMgr::IsCheckOnlyAlphabet(candidate->alphabet)) {
            w = candidate;
            at.word = i;
        }
    }
    ASSERT_TRUE(w);
    // Four letters are offered even if the word is longer, which fixes the tile count asserted
    // below.
    const std::string four = w->alphabet.substr(0, 4);
    struct Case {
        const char* name;
        int number;         // the record's question number (the question is number 5)
        int length;         // nLength
        bool beforeQuestion;  // the record comes before its question
        int expectFixed;
    };
    const Case cases[] = {
        {"length 255 over 4 tiles, every flag set", 5, 255, false, 4},
        {"length 2", 5, 2, false, 2},
        {"length 255 before its question", 5, 255, true, 4},
        {"a record of an earlier question", 4, 255, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fixed = rec<ST_BATTLE_FIXED_ALPHABET>(SC_BATTLE_FIXED_ALPHABET);
        fixed.nQuestionNumber = static_cast<std::uint8_t>(c.number);
        fixed.nLength = static_cast<std::uint8_t>(c.length);
        // With every flag set, the flags limit nothing, and the number of locked tiles shows the
        // effect of the length alone: length 2 locks 2 of 4.
        fixed.szFixedAlphabet.fill(1);
        auto ask = [&] { question(5, 0, at.stage, at.section, at.word, four); };
        if (c.beforeQuestion) {
            // Still the previous question while the record arrives.
            question(4, 1, 0, 0, 0, {}, {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}});
            // The record names question 5 while question 4 is on the board. Its flags must be kept
            // until question 5 arrives, otherwise no tile would be locked.
            scene()->OnReceive_FixedAlphabet(fixed);
            ask();
        } else {
            ask();
            scene()->OnReceive_FixedAlphabet(fixed);
        }
        ASSERT_EQ(board->m_list_button.size(), 4u);
        int locked = 0;
        for (auto& t : board->m_list_button) locked += tileOf(t.get())->m_isFixed ? 1 : 0;
        EXPECT_EQ(locked, c.expectFixed);
        int placed = 0;
        // An empty slot has no tile button and is skipped. A filled one must hold the letter it
        // expects, and the filled slots must be as many as the locked tiles.
        for (auto& s : board->m_list_holder)
            if (AlphabetButton* tile = slotOf(s.get())->m_alphabet_button.get() ? tileOf(slotOf(s.get())->m_alphabet_button.get()) : nullptr) {
                EXPECT_EQ(tile->m_alphabet, slotOf(s.get())->m_alphabet);
                ++placed;
            }
        EXPECT_EQ(placed, c.expectFixed);
    }
}

// The indexes travel as single bytes, so 250 and 200 reach the board unchanged and lie outside the
// table.
TEST_F(MatchFixture, IndexesMissingFromTheWordTableAreLoggedAndLeaveTheBoardSafe) {
    startMatch();
    const auto w0 = word(0, 0, 0);
    ASSERT_TRUE(w0);

    // A question word the table does not have: logged, nothing laid out, nothing to answer.
    question(1, 1, 0, 0, 0, {}, {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}});
    // The board must have buttons to begin with; only then do the empty lists below show that a
    // bad question also clears the previous layout.
    ASSERT_FALSE(board->m_list_btn_answer.empty());
    h.clearLog();
    for (int type : {0, 1, 2}) {
        question(2, type, 250, 250, 250, "abc", {{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}});
        EXPECT_TRUE(h.logged("battle question word not in the word table : 250/250/250"));
        EXPECT_TRUE(board->m_list_holder.empty());
        EXPECT_TRUE(board->m_list_button.empty());
        EXPECT_TRUE(board->m_list_btn_answer.empty());
    }

    // A choice the table does not have: its button is disabled and sends nothing.
    question(3, 1, 0, 0, 0, {}, {{{0, 0, 1}, {7, 200, 99}, {0, 0, 0}, {0, 0, 2}}});
    EXPECT_TRUE(h.logged("battle choice not in the word table : 7/200/99"));
    ASSERT_EQ(board->m_list_btn_answer.size(), 4u);
    ButtonPointerDown* missing = board->m_list_btn_answer[1].get();
    EXPECT_FALSE(missing->interactable());
    EXPECT_FALSE(choiceOf(missing)->isCorrect);
    EXPECT_EQ(choiceOf(missing)->m_wordData, nullptr);
    // PointerDown is called directly on the disabled button, so the press handler itself has to
    // refuse, not just the button's look.
    missing->PointerDown();
    EXPECT_FALSE(board->isSendAnswer());
    for (std::size_t i : {0u, 2u, 3u}) EXPECT_TRUE(board->m_list_btn_answer[i].get()->interactable());
    // The question's word 0/0/0 is the third choice, so this press answers it and the server gets
    // question number 3 with w0. The bad choice beside it must not block that.
    board->m_list_btn_answer[2].get()->PointerDown();
    EXPECT_TRUE(board->isSendAnswer());
    ASSERT_TRUE(battletest::framesUntil(h, [&] { return !answers().empty(); }));
    EXPECT_EQ(answers(), std::vector<std::string>{"3:" + w0->alphabet});
}

TEST_F(MatchFixture, ARepeatedAwardIsLoggedAndIgnored) {
    startMatch();
    const int points = managers.money->point();
    const int medals = managers.money->medal();
    scene()->OnReceive_Battle_Award(1);
    h.frame(2);
    const int pointsAfterOne = managers.money->point();
    const int medalsAfterOne = managers.money->medal();
    // The points won vary, so a range is checked here, and the exact sum is kept to show that the
    // second award adds nothing.
    EXPECT_GE(pointsAfterOne - points, 50);
    EXPECT_LE(pointsAfterOne - points, 100);

    // The repeat carries the other result, 0 instead of 1, so the Victory check at the end would
    // notice if it were applied.
    scene()->OnReceive_Battle_Award(0);
    h.frame(2);
    EXPECT_TRUE(h.logged("SC_BATTLE_AWARD repeated in one match; ignored"));
    EXPECT_EQ(countObjects("BattleAward(Clone)"), 1);
    EXPECT_EQ(managers.money->point(), pointsAfterOne);
    EXPECT_EQ(managers.money->medal(), medalsAfterOne);
    EXPECT_GE(medalsAfterOne, medals);
    EXPECT_EQ(state->m_battleResult, BattleResult::Victory) << "the second award changes nothing";
}

TEST_F(MatchFixture, TheCountDownShowsItsSignsAndANoticePanelClosesWithItsOwnDimming) {
    startMatch();
    SceneObject* signs = match->m_goParentDisplayReadyGo.get();
    struct Case {
        int count;
        int ready, go;
    };
    // The calls build on each other: 0 adds the ready sign, 1 adds the go sign, and 2 and 7 must
    // add neither again.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{2, 1, 1}, Case{7, 1, 1}}) {
        SCOPED_TRACE(c.count);
        scene()->OnReceive_SetBattleCount(c.count);
        EXPECT_EQ(countObjects("Ready(Clone)", signs), c.ready);
        EXPECT_EQ(countObjects("Go(Clone)", signs), c.go);
    }

    // A panel of another kind keeps its own dimming when the notice closes.
    match->ShowGameExit();
    scene()->ShowGameMessage(0);
    scene()->ShowGameMessage(5);
    EXPECT_EQ(countObjects("BattleMessage(Clone)"), 1) << "a notice while one is up shows nothing new";
    // One dimming belongs to the exit panel and one to the notice; a third would mean the second
    // notice had left something behind.
    EXPECT_EQ(countObjects("BlackScreen(Clone)"), 2);
    SceneObject* first = match->m_goParentResult.get()->find("BattleMessage(Clone)");
    ASSERT_NE(first, nullptr);
    auto* message = first->getComponent<BattleMessage>();
    EXPECT_EQ(message->m_textDesc.get()->text(), managers.tables->GetString("STR_SERVER_CHECK"));
    message->OnClick_Exit();
    // The panel and its dimming are counted after a frame, once the closing has taken effect.
    h.frame();
    EXPECT_EQ(countObjects("BattleMessage(Clone)"), 0);
    EXPECT_EQ(countObjects("BlackScreen(Clone)"), 1) << "the other panel keeps its dimming";

    scene()->ShowGameMessage(1);
    EXPECT_EQ(countObjects("BattleMessage(Clone)"), 1) << "once closed, the next notice shows again";
}

TEST_F(MatchFixture, AFloodOfNoticesFromTheServerLeavesOnePanel) {
    startMatch();
    auto notice = rec<ST_NOTICE>(SC_NOTICE);
    BattleTestServer::Script flood;
    for (int i = 0; i < 200; ++i) {
        // Runs through the types 0 to 6 again and again, so different kinds of notice compete for
        // the one panel.
        notice.nNoticeType = static_cast<std::uint8_t>(i % 7);
        flood.push_back(BattleTestServer::record(notice));
    }
    server.push(flood);
    // The dispatcher hands on one record a frame; the last notice is followed by a marker.
    server.push({BattleTestServer::record(rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT))});
    // At one record a frame the marker needs some 200 frames to come through, hence the longer
    // limit. Its ready sign proves that the notices before it were handled.
    ASSERT_TRUE(battletest::framesUntil(
        h, [&] { return countObjects("Ready(Clone)", match->m_goParentDisplayReadyGo.get()) > 0; },
        std::chrono::seconds(20)));
    EXPECT_EQ(countObjects("BattleMessage(Clone)"), 1);
    EXPECT_EQ(countObjects("BlackScreen(Clone)"), 1);
    EXPECT_TRUE(agent->IsConnect());
}
