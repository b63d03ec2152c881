#pragma once
// What the client knows about the battle in progress: both sides with their connection ids,
// runner characters and hit points, the current question as the server sent it, the question
// count, the stage of the last battle and its outcome. A persistent single instance placed by
// "Loading"; a later copy registers nothing and stays inert.
//
// The server's verdicts become visible action here: an attack makes the attacker's runner play
// its attack clip, and the hit lands (effect, new hit points) only when the clip reaches its hit
// event. A side that has no runner cannot play the clip, so its hit is relayed at once.

#include <cstdint>
#include <string>

#include "battle/connection/BattleReceivers.h"
#include "battle/net/NetworkRecords.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"

class RunnerController;

namespace battle {

class Network_Agent;

enum class BattleResult { Victory = 0, Defeat = 1 };

struct BattlePlayer {
    int nSocketID = 0;
    std::uint8_t nCharType = 0;
    std::string szID;  // as received, trailing zero characters kept
    float hp = 0.0f;
    float reserveHp = 0.0f;
    engine::Handle<engine::SceneObject> goRunner;
    engine::Handle<RunnerController> runner;
};

struct BattleQuestion {
    std::uint8_t nQuestionNumber = 0;
    std::uint8_t nTotalQuestionCount = 0;
    std::uint8_t nQuestionType = 0;
    std::uint8_t nStageIndex_question = 0;
    std::uint8_t nSectionIndex_question = 0;
    std::uint8_t nWordIndex_question = 0;
    std::uint8_t nStageIndex_example_1 = 0;
    std::uint8_t nSectionIndex_example_1 = 0;
    std::uint8_t nWordIndex_example_1 = 0;
    std::uint8_t nStageIndex_example_2 = 0;
    std::uint8_t nSectionIndex_example_2 = 0;
    std::uint8_t nWordIndex_example_2 = 0;
    std::uint8_t nStageIndex_example_3 = 0;
    std::uint8_t nSectionIndex_example_3 = 0;
    std::uint8_t nWordIndex_example_3 = 0;
    std::uint8_t nStageIndex_example_4 = 0;
    std::uint8_t nSectionIndex_example_4 = 0;
    std::uint8_t nWordIndex_example_4 = 0;
    std::string combineAlphabetExample;  // trailing zero characters removed
    std::uint8_t nTotalSeconds = 0;
};

class BattleManager : public ComponentBase, public BattleMatchStateReceiver {
public:
    static BattleManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    // The connection agent may be placed after this manager, so the hand-over is made again.
    void start() override;

    // --- records from the dispatcher (and the local server) ---
    void SetBattleInfo(const net::ST_BATTLE_READY& battleReady) override;
    void SetBattleQuestion(const net::ST_BATTLE_QUESTION& battleQuestion) override;
    void ProcessAnswerAck(const net::ST_BATTLE_ANSWER_ACK& _answerAck) override;

    // --- display runners ---
    void Create(engine::SceneObject* goPlayerPosition, engine::SceneObject* goEnemyPosition);
    void CreateRunner(BattlePlayer& side, engine::SceneObject* goPosition, float fAngle, bool isPlayer);
    // Destroys both runners and forgets them, so no later record reaches a dead runner.
    void DestroyModel();

    // --- the hit relay ---
    void CharacterHitFromRunnerController(RunnerController* _runner);
    void ApplyReserveHP(engine::SceneObject* _goShotBy);
    // The same for a target known by side, which also works when that side has no runner.
    void ApplyReserveHP_Side(bool targetIsPlayer);

    BattlePlayer& player() { return m_player; }
    BattlePlayer& enemy() { return m_enemy; }
    const BattleQuestion& battleQuestion() const { return m_battleQuestion; }
    int nowQuestionNumber() const { return m_nNowQuestionNumber; }
    BattleResult battleResult() const { return m_battleResult; }
    void battleResult(BattleResult value) { m_battleResult = value; }

    BattlePlayer m_player;
    BattlePlayer m_enemy;
    BattleQuestion m_battleQuestion;
    int m_nNowQuestionNumber = 0;
    int m_nMaxQuestionCount = 30;
    int m_nLastBattleStageIndex = -1;
    BattleResult m_battleResult = BattleResult::Victory;

    static inline engine::Handle<BattleManager> m_instatnce;

private:
    // The attacker's hit as the clip's event would give it: effect, 0.1 s, hit, hit points.
    void relayHit(bool attackerIsPlayer);
    bool m_isRegistered = false;
};

// Points the connection agent's match lookups at the match state and the match scene, and its
// answer sender at the current question number; the lobby's lookup is kept as it is.
void ConnectMatchReceivers(Network_Agent& agent);

}  // namespace battle
