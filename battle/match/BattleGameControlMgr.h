#pragma once
// The controller of "MainBattle": sets the scene up (scenery, counters, music, the two display
// runners facing each other), tells the server the client is ready, and then turns each record
// the server sends into something on screen. It watches the connection every frame and puts up
// one disconnect panel the first time the connection is gone, and takes one award per match.

#include <cstdint>
#include <string>

#include "battle/connection/BattleReceivers.h"
#include "engine/core/EnumInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class ImageNumberController;
class WordControlMgr;

namespace engine {
class Slider;
}

namespace battle {

// A counter of one or two image numbers (question number and count, or the seconds).
class UINumber_Control : public engine::Component {
public:
    void SetNumber_1(int number);
    void SetNumber_2(int number);

    engine::Handle<ImageNumberController> m_number1;
    engine::Handle<ImageNumberController> m_number2;
};

// The disconnect panel: its text, and a button back to the lobby.
class BattleExit : public engine::Component {
public:
    static constexpr const char* kFallbackText = "Server\n Disconnect...";
    void start() override;
    void OnClick_Exit();

    engine::Handle<engine::Text> m_textDesc;
};

// The server's maintenance notice; closing it leaves the battle going on underneath.
class BattleMessage : public engine::Component {
public:
    static constexpr const char* kFallbackText = "There will be a server check in a few minutes.";
    void SetDesc(int nDescType);
    void OnClick_Exit();

    engine::Handle<engine::Text> m_textDesc;
    engine::Handle<engine::SceneObject> m_goBlackScreen;
};

class BattleGameControlMgr : public ComponentBase, public BattleMatchSceneReceiver {
public:
    LEXI_NESTED_ENUM(BATTLE_GAME_STATE, int, WAIT_PREPARE = 0, WAIT = 1, READY = 2, READY_WAIT = 3, GO = 4,
                     GO_WAIT = 5, START_WORD = 6, GAME_PROCESS = 7, GAME_RESULT = 8, GAME_RESULT_WAIT = 9,
                     GAME_FINISH = 10, GAME_NONE = 11)

    static BattleGameControlMgr* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;
    void update() override;

    // --- records ---
    void OnReceive_SetBattleCount(int count) override;
    void OnReceive_BattleQuestion() override;
    void OnReceive_SetBattleTime(int second) override;
    void OnReceive_FixedAlphabet(const net::ST_BATTLE_FIXED_ALPHABET& fixedAlphabet) override;
    void OnReceive_Battle_Award(std::uint8_t victory) override;
    void ShowGameMessage(int nMessageType) override;

    // --- asked for by the match state ---
    void ProcessAttack(engine::SceneObject* _goAttack, engine::SceneObject* _goShotBy, float _angle);
    void ShotByCharacter(engine::SceneObject* _goShotBy);

    void ValueInit();
    void ProcessAppear();
    void SetSpeechBubbleText_Start();
    void ApplySpeechBubble(const std::string& _text);
    void Display_Ready();
    void Display_Go();
    void ShowBlackScreen();
    void ShowGameResult();
    void ShowGameExit();
    void Update_HP();
    void ServerDisconnect();
    engine::Task ShotByCharacter_Wait(engine::Handle<engine::SceneObject> goShotBy, bool targetIsPlayer);

    bool isServerDisconnect() const { return m_isServerDisconnect; }
    bool isAwarded() const { return m_isAwarded; }

    BATTLE_GAME_STATE gameState = BATTLE_GAME_STATE::WAIT_PREPARE;
    engine::Handle<engine::SceneObject> m_goPlayerPosition;
    engine::Handle<engine::SceneObject> m_goEnemyPosition;
    engine::Handle<UINumber_Control> m_numberControlQuestionNumber;
    engine::Handle<UINumber_Control> m_numberControlQuestionTime;
    engine::Handle<engine::Slider> m_hpSlider_Player;
    engine::Handle<engine::Slider> m_hpSlider_Enemy;
    // Template paths.
    std::string m_goBlackScreen;
    std::string m_goGameResult;
    std::string m_goGameExit;
    std::string m_goGameMessage;
    engine::Handle<engine::SceneObject> m_goParentResult;
    engine::Handle<engine::SceneObject> m_blackScreen;
    engine::Handle<engine::SceneObject> m_goParentDisplayReadyGo;
    std::string m_prefab_Ready;
    std::string m_prefab_Go;
    engine::Handle<engine::SceneObject> m_goSpeechBubble;
    engine::Handle<engine::Text> m_textBubble;
    std::string m_prefabEffect_Appear;
    std::string m_prefabEffect_Attack;
    std::string m_prefabEffect_Hit;
    std::string m_prefabEffect_Victory;
    std::string m_prefabEffect_Defeat;
    std::string m_prefabEffect_Die;
    bool m_isServerDisconnect = false;
    engine::Handle<WordControlMgr> m_wordControlMgr;

    static inline engine::Handle<BattleGameControlMgr> m_instatnce;

private:
    engine::SceneObject* panel(const std::string& path);
    // A peer that sends the award twice must not grant it twice.
    bool m_isAwarded = false;
    // The notice panel now up: its text never changes with the notice, so while it is up a
    // further notice shows nothing new, and a flood of them must not pile up panels.
    engine::Handle<engine::SceneObject> m_gameMessage;
};

}  // namespace battle
