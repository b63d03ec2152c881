/*
 * Drives the screen of a running match, turning incoming records into counters, signs, effects,
 * sounds and windows. start() resets the display, connects the receivers, has BattleManager create
 * both models and only then reports ready. After that the receiving methods react to single
 * records, while update() watches the connection and copies both HP values to the bars. An attack
 * is shown at once; its hit and the HP change follow in a short task. Result, exit and notice
 * windows are template copies under one parent, each with a black screen made before it.
 */
#include "battle/match/BattleGameControlMgr.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/connection/Network_Agent.h"
#include "battle/match/BattleManager.h"
#include "battle/match/BattleWordControlMgr.h"
#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/PopupComponents.h"
#include "framework/sound/GameSoundManager.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/play/NotRunSpeechMgr.h"
#include "game/question/QuestionResult.h"
#include "game/runner/RunnerController.h"
#include "game/world/StageManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/review/GameReviewManager.h"

namespace battle {

namespace {

constexpr const char* kStartSpeech = "i will help you";

void playSound(GAME_SOUND sound, bool loop = false) {
    if (auto* s = GameSoundManager::Instance()) s->PlaySound_ByDefine(sound, loop);
}

// A copy of a template under `parent`, keeping its local placement, at anchored (0, 0).
engine::SceneObject* copyUnder(const std::string& path, engine::SceneObject* parent) {
    if (path.empty() || !parent) return nullptr;
    engine::SceneObject* copy = engine::Runtime::current().templates().instantiate(path, parent);
    if (!copy) {
        Debug::LogError("BattleGameControlMgr : no template " + path);
        return nullptr;
    }
    // Added only when the template has none of its own, so a copy does not end up with two.
    if (!copy->getComponent<PopupEase>()) copy->addComponent<PopupEase>();
    if (auto* rt = copy->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
    return copy;
}

// An effect copy in the world at a position, turned about the vertical axis.
void effectAt(const std::string& path, glm::vec3 position, float yaw = 0.0f) {
    if (path.empty()) return;
    engine::SceneObject* copy = engine::Runtime::current().templates().instantiate(path);
    if (!copy) return;
    copy->transform().localPosition = position;
    // The yaw comes in degrees, +90 for an attack by the own side for example, while angleAxis()
    // takes radians.
    copy->transform().localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

std::string stringOr(const char* key, const char* fallback) {
    // The fallback is used both when there is no table manager and when the table lacks the key,
    // so the label gets a text either way.
    auto* tables = QVTableManager::Instance();
    return tables && tables->IsKey(key) ? tables->GetString(key) : std::string(fallback);
}

}  // namespace

// ---- Small widgets -----------------------------------------------------------------------

void UINumber_Control::SetNumber_1(int number) {
    // Either number may be absent. The question counter uses both, as current and total; the
    // seconds display sets only this one.
    if (auto* n = m_number1.get()) n->SetNumber(number);
}

void UINumber_Control::SetNumber_2(int number) {
    if (auto* n = m_number2.get()) n->SetNumber(number);
}

void BattleExit::start() {
    if (auto* text = m_textDesc.get()) text->setText(stringOr("STR_SERVER_DISCONNECT", kFallbackText));
}

// The way out of a match after a lost connection. It takes the same two steps as closing the award
// window, but grants nothing.
void BattleExit::OnClick_Exit() {
    if (BattleManager* manager = BattleManager::Instance()) manager->DestroyModel();
    engine::Runtime::current().scenes().loadScene("Battle");
}

void BattleMessage::SetDesc(int) {
    if (auto* text = m_textDesc.get()) text->setText(stringOr("STR_SERVER_CHECK", kFallbackText));
}

void BattleMessage::OnClick_Exit() {
    // The black screen is a sibling of the notice, not its child, so destroying the notice alone
    // would leave the match covered.
    if (engine::SceneObject* black = m_goBlackScreen.get()) black->destroy();
    sceneObject()->destroy();
}

// ---- Set-up ------------------------------------------------------------------------------

void BattleGameControlMgr::onCreate() {
    m_instatnce = this;
    // The stage is made here, ahead of start(), which places the models and their effects in the
    // world.
    if (auto* stages = StageManager::Instance()) stages->CreateDefaultStage();
}

void BattleGameControlMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->nowScene(GAME_SCENE::game_battle);
    if (auto* review = GameReviewManager::Instance()) review->AddShowGameResultCount();
    ValueInit();
    playSound(GAME_SOUND::battle_bgm, true);
    if (auto* quests = QuestDataManager::Instance()) quests->ResetQuestProceed();
    Network_Agent* agent = Network_Agent::Instance();
    // The receivers are connected before BattleReady() goes out further down, so that a record
    // sent in answer to it finds them in place. Keep that order when adding steps.
    if (agent) ConnectMatchReceivers(*agent);
    if (BattleManager* manager = BattleManager::Instance())
        manager->Create(m_goPlayerPosition.get(), m_goEnemyPosition.get());
    // Has to follow Create(): the effect is placed at the position of each side's model, and a
    // side without a model is skipped.
    ProcessAppear();
    if (agent) agent->BattleReady();
    gameState = BATTLE_GAME_STATE::READY;
}

void BattleGameControlMgr::ValueInit() {
    if (auto* counter = m_numberControlQuestionNumber.get()) {
        BattleManager* manager = BattleManager::Instance();
        counter->SetNumber_1(0);
        // No question has come yet, so the counter shows 0 of the announced total.
        // OnReceive_BattleQuestion() sets both numbers again, as the total may differ by then.
        counter->SetNumber_2(manager ? manager->m_nMaxQuestionCount : 0);
    }
    // Hidden until there is a time to show; the first question or time record turns it on.
    if (auto* seconds = m_numberControlQuestionTime.get()) seconds->sceneObject()->setActive(false);
    SetSpeechBubbleText_Start();
}

void BattleGameControlMgr::ProcessAppear() {
    BattleManager* manager = BattleManager::Instance();
    if (!manager) return;
    for (BattlePlayer* side : {&manager->m_player, &manager->m_enemy})
        if (engine::SceneObject* model = side->goRunner.get()) effectAt(m_prefabEffect_Appear, model->worldPosition());
}

void BattleGameControlMgr::SetSpeechBubbleText_Start() { ApplySpeechBubble(kStartSpeech); }

void BattleGameControlMgr::ApplySpeechBubble(const std::string& _text) {
    if (auto* label = m_textBubble.get()) label->setText(NotRunSpeechMgr::BreakBubbleLine(_text));
}

// ---- Per frame ---------------------------------------------------------------------------

void BattleGameControlMgr::update() {
    Network_Agent* agent = Network_Agent::Instance();
    // A missing agent counts as a lost connection. The test runs every frame, and the flag keeps
    // it from opening an exit window each time.
    if (!(agent && agent->IsConnect()) && !m_isServerDisconnect) ServerDisconnect();
    Update_HP();
}

void BattleGameControlMgr::Update_HP() {
    BattleManager* manager = BattleManager::Instance();
    if (!manager) return;
    // The bar takes a share of full health, so 80 HP gives 0.8. Reading the value every frame
    // means that code changing HP need not tell the bars.
    if (auto* bar = m_hpSlider_Player.get()) bar->setValue(manager->m_player.hp / 100.0f, false);
    if (auto* bar = m_hpSlider_Enemy.get()) bar->setValue(manager->m_enemy.hp / 100.0f, false);
}

void BattleGameControlMgr::ServerDisconnect() {
    // Checked here as well as in update(), so a direct call cannot open a second exit window
    // either.
    if (m_isServerDisconnect) return;
    m_isServerDisconnect = true;
    ShowGameExit();
}

// ---- Records -----------------------------------------------------------------------------

void BattleGameControlMgr::OnReceive_SetBattleCount(int count) {
    // The count picks a sign and is not a number of seconds: 0 shows Ready, 1 shows Go, and other
    // values do nothing.
    if (count == 0) Display_Ready();
    else if (count == 1) Display_Go();
}

void BattleGameControlMgr::OnReceive_BattleQuestion() {
    BattleManager* manager = BattleManager::Instance();
    // Number, total and seconds are read from BattleManager, not passed in, so it must have taken
    // over the new question before this is called.
    if (auto* counter = m_numberControlQuestionNumber.get(); counter && manager) {
        counter->SetNumber_1(manager->m_nNowQuestionNumber);
        counter->SetNumber_2(manager->m_nMaxQuestionCount);
    }
    if (auto* seconds = m_numberControlQuestionTime.get(); seconds && manager) {
        seconds->sceneObject()->setActive(true);
        // Starts at the full time of the question; OnReceive_SetBattleTime() overwrites it with
        // each time record.
        seconds->SetNumber_1(manager->battleQuestion().nTotalSeconds);
    }
    // Sent last, once the counters already show the new question.
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_START_WORD, "", GAME_ACCESS{0});
}

void BattleGameControlMgr::OnReceive_SetBattleTime(int second) {
    if (auto* seconds = m_numberControlQuestionTime.get()) {
        // Switched on here too, so a time record shows even if the display is still hidden from
        // ValueInit().
        seconds->sceneObject()->setActive(true);
        seconds->SetNumber_1(second);
    }
}

void BattleGameControlMgr::OnReceive_FixedAlphabet(const net::ST_BATTLE_FIXED_ALPHABET& fixedAlphabet) {
    if (BattleWordControlMgr* board = BattleWordControlMgr::Instance()) board->ApplyFixedAlphabet_From_Network(fixedAlphabet);
}

void BattleGameControlMgr::OnReceive_Battle_Award(std::uint8_t victory) {
    // The first award of a match stands. A second one would open another result window, and the
    // award window grants its points each time one starts.
    if (m_isAwarded) {
        Debug::LogWarning("SC_BATTLE_AWARD repeated in one match; ignored");
        return;
    }
    m_isAwarded = true;
    // Stored before the window is made, because GameModelBattleAward::start() chooses between
    // victory and defeat by it. Only the value 1 is a victory; 0, 2 or anything else counts as a
    // defeat.
    if (BattleManager* manager = BattleManager::Instance())
        manager->m_battleResult = victory == 1 ? BattleResult::Victory : BattleResult::Defeat;
    ShowGameResult();
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_BattleAward();
}

void BattleGameControlMgr::ShowGameMessage(int nMessageType) {
    if (m_goGameMessage.empty() || !m_goParentResult.get()) return;
    // While a notice is still up a new one is dropped, so notices and their black screens do not
    // pile up.
    if (auto* shown = m_gameMessage.get(); shown && shown->isAlive()) return;
    ShowBlackScreen();
    engine::SceneObject* notice = copyUnder(m_goGameMessage, m_goParentResult.get());
    if (!notice) return;
    m_gameMessage = notice;
    if (auto* message = notice->getComponent<BattleMessage>()) {
        message->SetDesc(nMessageType);
        // Hands over the black screen made just above, so that the notice's exit button can remove
        // both.
        message->m_goBlackScreen = m_blackScreen;
    }
}

// ---- Attacks and hits --------------------------------------------------------------------

void BattleGameControlMgr::ProcessAttack(engine::SceneObject* _goAttack, engine::SceneObject* _goShotBy, float _angle) {
    // The attacker may be null: then only the effect is left out, while the sound and the hit
    // still follow.
    if (_goAttack) effectAt(m_prefabEffect_Attack, _goAttack->worldPosition() + glm::vec3(0.0f, 0.5f, -0.25f), _angle);
    playSound(GAME_SOUND::battle_attack);
    // An attack by the own side (+90) hits the opponent; one by the opponent hits the own side.
    startTask(ShotByCharacter_Wait(engine::Handle<engine::SceneObject>(_goShotBy), _angle < 0.0f));
}

// Lets 0.1 seconds pass between the shot and the hit. The target is kept as a handle because its
// object may be gone by then; ShotByCharacter() accepts the null that results.
engine::Task BattleGameControlMgr::ShotByCharacter_Wait(engine::Handle<engine::SceneObject> goShotBy, bool targetIsPlayer) {
    co_await engine::seconds(0.1f);
    ShotByCharacter(goShotBy.get());
    // The HP change waits for the hit, since update() would otherwise shorten the bar before the
    // blow lands. It is applied even when there is no model left to show the hit on.
    if (BattleManager* manager = BattleManager::Instance()) manager->ApplyReserveHP_Side(targetIsPlayer);
    co_await engine::nextFrame();
}

void BattleGameControlMgr::ShotByCharacter(engine::SceneObject* _goShotBy) {
    if (!_goShotBy) return;
    effectAt(m_prefabEffect_Hit, _goShotBy->worldPosition());
    playSound(GAME_SOUND::battle_lightning);
    playSound(GAME_SOUND::battle_hit);
    RunnerController* runner = _goShotBy->getComponent<RunnerController>();
    // The runner may sit on the object itself or on one of its children, so both are tried.
    if (!runner) runner = _goShotBy->getComponentInChildren<RunnerController>();
    if (!runner) return;
    runner->AnimationSpeed(2.0f);
    runner->Animation_Damage();
    // Only a hit on the user's own runner is passed to the word board as a failure; a hit on the
    // opponent leaves the board as it is.
    if (runner->isPlayer())
        if (BattleWordControlMgr* board = BattleWordControlMgr::Instance()) board->Process_Fail();
}

// ---- Signs and panels --------------------------------------------------------------------

void BattleGameControlMgr::Display_Ready() {
    // Without a parent or a template the sound is skipped together with the sign.
    if (!m_goParentDisplayReadyGo.get() || m_prefab_Ready.empty()) return;
    if (engine::SceneObject* sign = copyUnder(m_prefab_Ready, m_goParentDisplayReadyGo.get()))
        if (!sign->getComponent<QuestionResult>()) sign->addComponent<QuestionResult>();
    playSound(GAME_SOUND::ready);
}

void BattleGameControlMgr::Display_Go() {
    if (!m_goParentDisplayReadyGo.get() || m_prefab_Go.empty()) return;
    if (engine::SceneObject* sign = copyUnder(m_prefab_Go, m_goParentDisplayReadyGo.get()))
        if (!sign->getComponent<QuestionResult>()) sign->addComponent<QuestionResult>();
    playSound(GAME_SOUND::start);
}

void BattleGameControlMgr::ShowBlackScreen() {
    if (m_goBlackScreen.empty()) return;
    // Remembered for ShowGameMessage(), whose notice closes back into the match and must take its
    // black screen along. The result and exit windows need no such handle, as closing them loads
    // another scene.
    if (engine::SceneObject* black = copyUnder(m_goBlackScreen, m_goParentResult.get())) m_blackScreen = black;
}

void BattleGameControlMgr::ShowGameResult() {
    if (m_goGameResult.empty()) return;
    // Made before the window, so the window follows it under the same parent.
    ShowBlackScreen();
    copyUnder(m_goGameResult, m_goParentResult.get());
}

void BattleGameControlMgr::ShowGameExit() {
    if (m_goGameExit.empty()) return;
    ShowBlackScreen();
    copyUnder(m_goGameExit, m_goParentResult.get());
}

}  // namespace battle
