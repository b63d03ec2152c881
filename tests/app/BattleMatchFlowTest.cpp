// A match played through the real scenes against the loopback battle server: "Loading", the
// battle-ready report, "MainBattle" with its count-down, a choice question answered through the
// pointer, the server's attack verdict landing on the opponent, the award window, and its close
// button back to the lobby scene "Battle".

#include <gtest/gtest.h>

#include <chrono>

#include "tests/app/GameDriver.h"
#include "battle/connection/Network_Agent.h"
#include "battle/match/BattleAwardManager.h"
#include "battle/match/BattleGameControlMgr.h"
#include "battle/match/BattleManager.h"
#include "battle/match/BattleWordControlMgr.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/question/AnswerButton.h"
#include "tests/support/BattleTestServer.h"

using namespace battle;
using namespace battle::net;
using lexitest::BattleTestServer;

namespace {

using lexitest::rec;

// Runs frames until done() holds, or returns false once the limit has passed. The limit is
// wall-clock time, not the runtime's own, because the server answers over a real socket. done() is
// tested first, so a condition that already holds runs no frame.
bool until(lexitest::GameDriver& g, const std::function<bool()>& done, double seconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        g.h.frame();
    }
    return true;
}

}  // namespace

TEST(BattleMatchFlow, FromTheReadyReportThroughAQuestionAndAnAttackToTheAwardAndBackToTheLobby) {
    // The queue is static and outlives a single runtime, so it is emptied here and again at the
    // end: a task left by one test must not run in another.
    engine::MainThreadQueue::clear();
    lexitest::GameDriver g(lexitest::freshFolder("flow-battle-match"));
    g.start();
    // start() also returns when its 20 second limit runs out with Loading still active, so the
    // scene is checked before its managers are used.
    ASSERT_NE(g.scene(), "Loading");
    ASSERT_NE(BattleManager::Instance(), nullptr) << "placed by Loading";
    ASSERT_NE(BattleAwardManager::Instance(), nullptr) << "placed by Loading";

    BattleTestServer server;
    auto* agent = Network_Agent::Instance();
    ASSERT_NE(agent, nullptr) << "placed by Loading";
    engine::Settings settings;
    settings.set(Network_Agent::kSettingLoginHost, "127.0.0.1");
    agent->ApplySettings(settings);
    // Set after ApplySettings, so the settings cannot replace the port the test server listens on.
    agent->m_nPort = server.port();
    ConnectMatchReceivers(*agent);
    agent->Connect();
    ASSERT_TRUE(until(g, [&] { return agent->IsConnect(); }));
    // 7 is this player's id in the records below and 9 the opponent's. With 7 as User1, User2
    // becomes the enemy, which the wait for id 9 confirms.
    agent->m_nSocketID = 7;
    agent->m_isWaitingBattle = true;

    auto ready = rec<ST_BATTLE_READY>(SC_BATTLE_READY);
    ready.nTotalQuestionCount = 1;
    ready.nSocketID_User1 = 7;
    ready.nCharType_User1 = 0;
    ready.nSocketID_User2 = 9;
    ready.nCharType_User2 = 3;
    server.push({BattleTestServer::record(ready)});
    ASSERT_TRUE(until(g, [&] { return BattleManager::Instance()->enemy().nSocketID == 9; }));

    // The server's side of the match, once the scene reports it is ready.
    auto count0 = rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT);
    auto count1 = rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT);
    count1.nCount = 1;
    auto question = rec<ST_BATTLE_QUESTION>(SC_BATTLE_QUESTION);
    question.nQuestionNumber = 1;
    question.nTotalQuestionCount = 1;
    question.nQuestionType = 1;
    // Word 1 is asked and the examples are words 3, 1, 0 and 2, so the second example is the right
    // answer.
    question.nWordIndex_question = 1;
    question.nWordIndex_example_1 = 3;
    question.nWordIndex_example_2 = 1;
    question.nWordIndex_example_3 = 0;
    question.nWordIndex_example_4 = 2;
    question.nTotalSeconds = 10;
    auto time = rec<ST_BATTLE_TIME>(SC_BATTLE_TIME);
    time.nSecond = 9;
    using S = BattleTestServer;
    // Both replies are registered before MainBattle loads, since the scene's own ready report sets
    // off this one.
    server.on(CS_BATTLE_READY, {S::record(count0), S::delay(std::chrono::milliseconds(50)), S::record(count1),
                                S::record(question), S::record(time)});
    auto verdict = rec<ST_BATTLE_ANSWER_ACK>(SC_BATTLE_ANSWER);
    verdict.nSocketID_Answer = 7;
    verdict.nCorrect = 1;
    verdict.nSocketID_Attack = 7;
    verdict.nSocketID_ShotBy = 9;
    verdict.nShotByHP = 0;
    auto award = rec<ST_BATTLE_AWARD>(SC_BATTLE_AWARD);
    award.nVictory = 1;
    // The 600 ms gap leaves frames in which the opponent's hp of 0 can be seen before the award
    // arrives.
    server.on(CS_BATTLE_ANSWER, {S::record(verdict), S::delay(std::chrono::milliseconds(600)), S::record(award)});

    g.h.runtime().scenes().loadScene("MainBattle");
    ASSERT_TRUE(until(g, [&] { return g.scene() == "MainBattle" && BattleGameControlMgr::Instance(); }));
    BattleManager* state = BattleManager::Instance();
    ASSERT_NE(state->player().goRunner.get(), nullptr);
    ASSERT_NE(state->enemy().goRunner.get(), nullptr);

    BattleWordControlMgr* board = nullptr;
    // The board may not exist yet, so each pass looks it up again; the capture by reference keeps
    // the found pointer for the code below.
    ASSERT_TRUE(until(g, [&] {
        board = BattleWordControlMgr::Instance();
        return board && board->m_list_btn_answer.size() == 4;
    }));
    const auto word = QVTableManager::Instance()->GetWordData(0, 0, 1);
    ASSERT_TRUE(word);
    ButtonPointerDown* right = nullptr;
    for (auto& b : board->m_list_btn_answer)
        if (b.get()->sceneObject()->getComponent<AnswerButton>()->isCorrect) right = b.get();
    ASSERT_NE(right, nullptr);
    g.h.frame(5);
    ASSERT_TRUE(g.press(right));

    // The attack lands on the opponent, then the award window comes up.
    ASSERT_TRUE(until(g, [&] { return state->enemy().hp == 0.0f; }));
    GameModelBattleAward* window = nullptr;
    ASSERT_TRUE(until(g, [&] { return (window = GameModelBattleAward::Instance()) != nullptr; }));
    EXPECT_EQ(state->m_battleResult, BattleResult::Victory);
    bool sawAnswer = false;
    // The award is sent only in reply to the answer, so the answer has been received by now.
    // Without sawAnswer the loop would pass silently if it found no such record.
    for (const auto& r : server.received())
        if (r.id == CS_BATTLE_ANSWER) {
            auto a = ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER>(r.record);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->nQuestionNumber, 1);
            EXPECT_EQ(ConvertingData::GetText(a->szAnswer, true), word->alphabet);
            sawAnswer = true;
        }
    EXPECT_TRUE(sawAnswer);

    g.h.frame(30);
    window->OnCloseClicked();
    ASSERT_TRUE(until(g, [&] { return g.scene() == "Battle"; }));
    // The manager must outlive MainBattle, as state is still read here, while its handles to the
    // runners must be null once that scene is gone.
    EXPECT_EQ(state->player().goRunner.get(), nullptr);
    EXPECT_EQ(state->enemy().goRunner.get(), nullptr);
    engine::MainThreadQueue::clear();
}
