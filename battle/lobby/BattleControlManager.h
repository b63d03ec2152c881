#pragma once
// The controller of the battle lobby "Battle": the user's runner in front of the menu, the
// stage and character choices, and the whole request for a battle: medal check, the login
// server's version check and game-server address (once a run), the game-server connect, the
// medal question, login, room, the wait, and at the battle-ready report the medal and the
// match. When no server can be reached and the agent's local switch is on, the run turns to
// local mode and the local battle server plays the game server's part.
//
// Connects never block a frame: the request waits for them in a task. One request runs at a
// time; the battle button does nothing until it has ended (in a dialog, a refusal, the wait
// popup closing, or the battle). A server that accepts and then keeps silent, or sends bytes
// that never make a record, must not hold the request: each question put to a server has an
// answer deadline, past which the socket is closed and the connect-failure dialog shown.

#include <map>
#include <memory>
#include <string>

#include "battle/connection/BattleReceivers.h"
#include "data/characters/Tbl_Character.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class BattleControlManager : public ComponentBase, public battle::BattleLobbyReceiver {
public:
    static constexpr int kAllStages = 100;
    static constexpr int kProtocolVersion = 10;
    static constexpr float kGameServerDelay = 0.25f;
    static constexpr float kTapAfterPopup = 0.2f;
    // Seconds a server has to answer the version, the server-info request, the login and the
    // room request.
    static constexpr double kAnswerDeadline = 15.0;

    // Where the request stands; Idle takes a new one.
    enum class Request { Idle, Connecting, AwaitingServer, Delayed, Asking, Waiting };

    static BattleControlManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;
    void update() override;

    void OnClick_SelectStageBattle();
    void OnClick_RequestBattle();
    void SetStageIndex(int nStageIndex);
    void ApplyCharacterModel();

    // --- from the connection agent's dispatcher (and the local battle server) ---
    void OnReceive_Version_Success() override;
    void OnReceive_Version_Fail() override;
    void OnReceive_GameServerInfo(const battle::net::ST_SERVER_INFO& serverInfo) override;
    void LoginSuccessAndMakeRoom() override;
    void OnReceive_LoginFail() override;
    void Success_RequestBattle() override;
    void Fail_RequestBattle() override;
    void OnReceive_BattleReady() override;
    void ConnectFail() override {}
    void ServerDisconnect();

    // The wait popup has closed (left or replaced by the match).
    void OnBattleWaitClosed();

    Request request() const { return m_request; }

    static inline engine::Handle<BattleControlManager> m_instatnce;
    int m_nStageIndex = 0;
    engine::Handle<engine::Text> m_textStage;
    int m_nChallengeCost = 1;
    engine::Handle<engine::SceneObject> m_goAnchorCharacter;
    engine::Handle<engine::RectTransform> m_rtAnchorCharacter;
    engine::Handle<engine::SceneObject> m_nowModel;
    std::map<std::string, engine::Handle<engine::SceneObject>> m_dicCharacterModel;
    std::shared_ptr<CharacterData> m_SelectData;
    std::shared_ptr<CharacterData> m_SelectCharacterData;
    float m_fTime = 0.0f;
    // The menu bar's captions and their string keys.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_extraCaptions;

private:
    void Process_NoMedal();
    void Process_LoginServer();
    void Process_GameServer();
    void Ask_GoToWaitBattle();
    void GoToWaitBattle();
    void afterLoginConnect();
    void afterGameConnect();
    // A connect failed: local mode if the switch allows it, else the connect-failure dialog.
    bool switchToLocalMode();
    void showConnectFail();
    void endRequest() { m_request = Request::Idle; }
    // The request now waits for the server's answer to what was just sent.
    void awaitServer();
    void checkAnswerDeadline();
    void checkTap();
    void showModel(CharacterData& data);

    Request m_request = Request::Idle;
    double m_awaitingSince = 0.0;  // real seconds
    // The medal question while it is asked: closed without an answer, it ends the request.
    engine::Handle<engine::SceneObject> m_askDialog;
};
