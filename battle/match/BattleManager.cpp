/*
 * Turns the server's match records into the client's picture of both sides and into visible hits.
 * SetBattleInfo decides which of the two users is the own side, and Create then builds a runner
 * for each side from the character type stored there, so the info record has to come first. An
 * attack verdict only parks the target's new hit points in reserveHp and starts the attacker's
 * clip. The clip's hit event comes back through the hook set in onCreate and ends in relayHit, and
 * the ApplyReserveHP pair later moves the parked value into hp.
 */
#include "battle/match/BattleManager.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/connection/Network_Agent.h"
#include "battle/match/BattleGameControlMgr.h"
#include "battle/match/BattleWordControlMgr.h"
#include "battle/net/ConvertingData.h"
#include "framework/logging/Debug.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"

namespace battle {

using namespace net;

namespace {

// Hit points and runner handles are left alone here; CreateRunner sets those.
void fillSide(BattlePlayer& side, std::int32_t socketId, std::uint8_t charType, const IdText& id) {
    side.nSocketID = socketId;
    side.nCharType = charType;
    side.szID = ConvertingData::GetText(id, false);
}

}  // namespace

// The lookups ask for the instance on each call instead of keeping a pointer, so they follow a
// match scene that is loaded or replaced later. Calling this again only sets the same lookups once
// more.
void ConnectMatchReceivers(Network_Agent& agent) {
    Network_Agent::Receivers receivers = agent.receivers();
    receivers.matchState = []() -> BattleMatchStateReceiver* { return BattleManager::Instance(); };
    receivers.matchScene = []() -> BattleMatchSceneReceiver* { return BattleGameControlMgr::Instance(); };
    agent.SetReceivers(std::move(receivers));
    agent.currentQuestionNumber = [] {
        BattleManager* manager = BattleManager::Instance();
        return manager ? manager->m_nNowQuestionNumber : 0;
    };
}

void BattleManager::onCreate() {
    // A second copy leaves here before m_isRegistered is set, which is also what makes its start()
    // do nothing.
    if (m_instatnce.get()) return;
    Debug::LogWarning("BattleManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    m_isRegistered = true;
    if (Network_Agent* agent = Network_Agent::Instance()) ConnectMatchReceivers(*agent);
    // The hook captures nothing and finds the manager at the time of the hit, so it holds no
    // pointer that could outlive it.
    RunnerController::SetAttackHitHook([](RunnerController& attacker) {
        if (BattleManager* manager = BattleManager::Instance()) manager->CharacterHitFromRunnerController(&attacker);
    });
    Debug::LogWarning("m_instatnce == null");
}

void BattleManager::start() {
    if (!m_isRegistered) return;
    if (Network_Agent* agent = Network_Agent::Instance()) ConnectMatchReceivers(*agent);
}

// ---- Records -----------------------------------------------------------------------------

void BattleManager::SetBattleInfo(const ST_BATTLE_READY& battleReady) {
    m_nMaxQuestionCount = battleReady.nTotalQuestionCount;
    Network_Agent* agent = Network_Agent::Instance();
    // Without an agent the id is -1, which normally matches neither user and ends in the warning.
    // Example: with users 7 and 9 and own id 9, User2 fills m_player and User1 fills m_enemy.
    const int own = agent ? agent->m_nSocketID : -1;
    if (own == battleReady.nSocketID_User1) {
        fillSide(m_player, battleReady.nSocketID_User1, battleReady.nCharType_User1, battleReady.szID_User1);
        fillSide(m_enemy, battleReady.nSocketID_User2, battleReady.nCharType_User2, battleReady.szID_User2);
    } else if (own == battleReady.nSocketID_User2) {
        fillSide(m_player, battleReady.nSocketID_User2, battleReady.nCharType_User2, battleReady.szID_User2);
        fillSide(m_enemy, battleReady.nSocketID_User1, battleReady.nCharType_User1, battleReady.szID_User1);
    } else {
        Debug::LogWarning("battle ready names neither user with the own connection id; sides kept");
    }
}

void BattleManager::SetBattleQuestion(const ST_BATTLE_QUESTION& q) {
    // This number is what the agent reads through currentQuestionNumber and what the word board
    // compares with a fixed-letter record, so it must change together with the question.
    m_nNowQuestionNumber = q.nQuestionNumber;
    m_nMaxQuestionCount = q.nTotalQuestionCount;
    BattleQuestion& b = m_battleQuestion;
    b.nQuestionNumber = q.nQuestionNumber;
    b.nTotalQuestionCount = q.nTotalQuestionCount;
    b.nQuestionType = q.nQuestionType;
    b.nStageIndex_question = q.nStageIndex_question;
    b.nSectionIndex_question = q.nSectionIndex_question;
    b.nWordIndex_question = q.nWordIndex_question;
    b.nStageIndex_example_1 = q.nStageIndex_example_1;
    b.nSectionIndex_example_1 = q.nSectionIndex_example_1;
    b.nWordIndex_example_1 = q.nWordIndex_example_1;
    b.nStageIndex_example_2 = q.nStageIndex_example_2;
    b.nSectionIndex_example_2 = q.nSectionIndex_example_2;
    b.nWordIndex_example_2 = q.nWordIndex_example_2;
    b.nStageIndex_example_3 = q.nStageIndex_example_3;
    b.nSectionIndex_example_3 = q.nSectionIndex_example_3;
    b.nWordIndex_example_3 = q.nWordIndex_example_3;
    b.nStageIndex_example_4 = q.nStageIndex_example_4;
    b.nSectionIndex_example_4 = q.nSectionIndex_example_4;
    b.nWordIndex_example_4 = q.nWordIndex_example_4;
    b.combineAlphabetExample = ConvertingData::GetText(q.szCombineAlphabetExample, true);
    b.nTotalSeconds = q.nTotalSeconds;
}

// nShotByHP is the target's new total, not the damage. With a positive attacker id the value waits
// for the hit: if the player attacks and the record says 80, m_enemy.reserveHp becomes 80 while hp
// keeps its old value. Otherwise nobody attacks and the side named in nSocketID_ShotBy gets the
// value directly.
void BattleManager::ProcessAnswerAck(const ST_BATTLE_ANSWER_ACK& ack) {
    const float shotByHP = static_cast<float>(ack.nShotByHP);
    if (ack.nSocketID_Attack > 0) {
        if (ack.nSocketID_Attack == m_player.nSocketID) {
            m_enemy.reserveHp = shotByHP;
            if (RunnerController* r = m_player.runner.get()) r->Animation_Attack();
            else relayHit(true);
            if (BattleWordControlMgr* board = BattleWordControlMgr::Instance()) board->Process_Success();
        }
        if (ack.nSocketID_Attack == m_enemy.nSocketID) {
            m_player.reserveHp = shotByHP;
            if (RunnerController* r = m_enemy.runner.get()) r->Animation_Attack();
            else relayHit(false);
        }
        // An attack record ends here, so it cannot also take the direct path below and change hp
        // ahead of the hit.
        return;
    }
    BattleGameControlMgr* match = BattleGameControlMgr::Instance();
    if (!match) return;
    if (ack.nSocketID_ShotBy == m_player.nSocketID) {
        match->ShotByCharacter(m_player.goRunner.get());
        m_player.hp = shotByHP;
    }
    if (ack.nSocketID_ShotBy == m_enemy.nSocketID) {
        match->ShotByCharacter(m_enemy.goRunner.get());
        m_enemy.hp = shotByHP;
    }
}

// ---- Display runners ---------------------------------------------------------------------

void BattleManager::Create(engine::SceneObject* goPlayerPosition, engine::SceneObject* goEnemyPosition) {
    // The opposite angles turn the two runners towards each other; the last argument marks which
    // one is the player's.
    CreateRunner(m_player, goPlayerPosition, 120.0f, true);
    CreateRunner(m_enemy, goEnemyPosition, -120.0f, false);
}

// Hit points return to 100 even when no model can be made. Such a side keeps empty handles, and
// ProcessAnswerAck then relays its hits without a clip.
void BattleManager::CreateRunner(BattlePlayer& side, engine::SceneObject* goPosition, float fAngle, bool isPlayer) {
    side.hp = 100.0f;
    side.reserveHp = 100.0f;
    // The previous match's model goes first, and both handles are emptied so that a failure below
    // cannot leave the side pointing at it.
    if (engine::SceneObject* old = side.goRunner.get()) old->destroy();
    side.goRunner.reset();
    side.runner.reset();

    RunnerManager* runners = RunnerManager::Instance();
    engine::SceneObject* model = runners ? runners->CreateRunnerByType(side.nCharType) : nullptr;
    if (!model) {
        Debug::LogError("no battle runner for character type " + std::to_string(side.nCharType));
        return;
    }
    side.goRunner = model;
    if (goPosition) model->transform().localPosition = goPosition->worldPosition();

    RunnerController* controller = model->getComponent<RunnerController>();
    if (!controller) controller = model->getComponentInChildren<RunnerController>();
    if (controller) {
        side.runner = controller;
        controller->setDisplayUI(true);
        controller->Process_UI();
        // CharacterHitFromRunnerController tells the attacker's side by this flag alone, so a
        // wrong value would land the hit on the wrong side.
        controller->setPlayer(isPlayer);
    }
    model->transform().localRotation = glm::angleAxis(glm::radians(fAngle), glm::vec3(0.0f, 1.0f, 0.0f));
}

void BattleManager::DestroyModel() {
    // Only the models and their handles go; ids, hit points and the question stay readable.
    for (BattlePlayer* side : {&m_player, &m_enemy}) {
        if (engine::SceneObject* model = side->goRunner.get()) model->destroy();
        side->goRunner.reset();
        side->runner.reset();
    }
}

// ---- Hit relay ---------------------------------------------------------------------------

void BattleManager::CharacterHitFromRunnerController(RunnerController* _runner) {
    if (!_runner) return;
    relayHit(_runner->isPlayer());
}

// Both routes meet here: the clip's hit event and the immediate relay for a side without a runner.
// Either object passed on may be null. A player attack uses 90 degrees, an enemy attack -90.
void BattleManager::relayHit(bool attackerIsPlayer) {
    BattleGameControlMgr* match = BattleGameControlMgr::Instance();
    if (!match) return;
    BattlePlayer& attacker = attackerIsPlayer ? m_player : m_enemy;
    BattlePlayer& target = attackerIsPlayer ? m_enemy : m_player;
    match->ProcessAttack(attacker.goRunner.get(), target.goRunner.get(), attackerIsPlayer ? 90.0f : -90.0f);
}

void BattleManager::ApplyReserveHP(engine::SceneObject* _goShotBy) {
    // A side without a runner also yields null, so without this check a null target would match
    // that side and change its hit points.
    if (!_goShotBy) return;
    if (m_player.goRunner.get() == _goShotBy) m_player.hp = m_player.reserveHp;
    if (m_enemy.goRunner.get() == _goShotBy) m_enemy.hp = m_enemy.reserveHp;
}

void BattleManager::ApplyReserveHP_Side(bool targetIsPlayer) {
    BattlePlayer& target = targetIsPlayer ? m_player : m_enemy;
    // The reserve value is kept, so applying it twice gives the same hit points.
    target.hp = target.reserveHp;
}

}  // namespace battle
