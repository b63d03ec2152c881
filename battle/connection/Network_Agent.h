#pragma once
// The one object through which the game talks to the battle servers: the two server
// addresses, which server a request goes to, the login and room flags, the client's
// connection id, one sender per request, and a dispatcher that hands at most one received
// record per rendered frame to the lobby, the match state or the match scene.
//
// Connecting never blocks the frame: Connect_LoginServer() and Connect() start a bounded
// connect and return; a caller waits for !IsConnecting() in a task, then reads IsConnect().
// The credentials and the server address are settings; the credentials are never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "battle/connection/BattleReceivers.h"
#include "battle/connection/Network_Packet.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Settings.h"
#include "engine/net/TcpClient.h"

namespace battle {

enum class NetworkState { LoginServer = 0, GameServer = 1 };

class Network_Agent : public engine::Component {
public:
    static constexpr const char* kSettingLoginHost = "battle_login_host";
    static constexpr const char* kSettingLoginPort = "battle_login_port";
    static constexpr const char* kSettingUser = "battle_user";
    static constexpr const char* kSettingPassword = "battle_password";
    static constexpr const char* kSettingLocalServer = "battle_local_server";
    static constexpr const char* kSettingCryptKey = "battle_crypt_key";
    static constexpr int kDefaultLoginPort = 2999;
    // The login name and password when none is configured (the same text for both).
    static constexpr const char* kDefaultCredential = "lexius";

    static Network_Agent* Instance() { return m_instatnce.get(); }

    // Where the dispatcher's calls go; each lookup answers null while its part is absent.
    struct Receivers {
        std::function<BattleLobbyReceiver*()> lobby;
        std::function<BattleMatchStateReceiver*()> matchState;
        std::function<BattleMatchSceneReceiver*()> matchScene;
    };

    // The first copy registers, reads the settings and makes the frame layer; a later copy
    // registers nothing and does nothing.
    void onCreate() override;
    void update() override;
    void onApplicationQuit() override;

    // Re-reads the settings (the test's, or the shared ones at creation).
    void ApplySettings(const engine::Settings& settings);
    // Replaces the frame layer's transport options (a test's resolver or connect bound). Only
    // while no connection is open.
    void SetTransportOptions(engine::TcpClient::Options options);
    void SetReceivers(Receivers receivers) { m_receivers = std::move(receivers); }
    // Each part may register its own lookup without touching the others'.
    void SetLobbyReceiver(std::function<BattleLobbyReceiver*()> lobby) { m_receivers.lobby = std::move(lobby); }
    // The same lookups serve the local battle server, which delivers through them too.
    const Receivers& receivers() const { return m_receivers; }

    // --- connection (main thread) ---
    // In local mode (m_isNowLocalServerAgent) the local battle server stands in for the game
    // server: IsConnect answers for it, answers go to it, leaving the room stops it, and
    // nothing goes out on a socket.
    void Connect_LoginServer();
    void Connect();
    bool IsConnect() const;
    bool IsConnecting() const;
    void CloseSocket();

    void ConnectFail_From_Packet();
    void DisConnect_From_Packet();
    void TestPrint();

    // --- senders ---
    void SendVersion(int nVersion);
    void SendRequestGameServerInfo();
    void Login(const std::string& sID, const std::string& sPWD);
    // Login with the configured name and password.
    void LoginWithSettings() { Login(m_strUser, m_strPassword); }
    void MakeRoom(const std::string& sTitle, int nMaxUserCount, int nLevelIndex, int nStageIndex, int nCharacterType);
    void ExitRoom();
    void BattleReady();
    void BattleAnswer(const std::string& answerAlphabet);
    void GoToLobby();
    void ExitLobby();
    void JoinRoom(int nRoomNumber);
    void Ready(int nRoomNumber, int nIndex, std::uint8_t bReady);
    void ItemEquip(int nItemListIndex);
    void ItemRelease(int nItemEquipIndex);
    void ItemBuy(int nMainType, int nSubType, int nLevel);
    void GoToGame(int nRoomNumber);
    void GameLoadingFinish(int nRoomNumber);
    void PuzzleClick(int nRoomNumber, int nPuzzleNumber);
    void SelectAttackUser(int nRoomNumber, int nRoomSeatIndex);
    void AttackResultFinish(int nRoomNumber);
    void Bingo(int nRoomNumber);
    void GameResultToRoom(int nRoomNumber);
    void ExitGame(int nRoomNumber);

    // The current question number the answer carries; the match state sets it.
    std::function<int()> currentQuestionNumber;

    int socketID() const { return m_nSocketID; }
    bool isInGame() const { return m_isInGame; }
    void setInGame(bool value) { m_isInGame = value; }
    NetworkState netState() const { return m_netState; }
    void setNetState(NetworkState value) { m_netState = value; }
    Network_Packet* packet() { return m_NetworkPacket.get(); }

    NetworkState m_netState = NetworkState::LoginServer;
    std::string m_Login_IPAddress;
    int m_nLoginPort = kDefaultLoginPort;
    std::string m_IPAddress = "127.0.0.1";
    int m_nPort = 3030;
    int m_nSocketID = -1;
    int m_nTestNumber = 1;
    bool m_isReceiveDisConnect = false;
    bool m_isLogin = false;
    bool m_isInGame = false;
    bool m_isSendMakeRoomPacket = false;
    bool m_isUseLocalServerAgent = false;
    bool m_isNowLocalServerAgent = false;
    // A room request is out and its battle not yet begun or left: a battle-ready report that
    // comes after the wait was left must not start (and charge for) a battle.
    bool m_isWaitingBattle = false;

private:
    template <class T>
    void send(const T& record);
    void resetSession();
    void dispatch(const std::vector<std::uint8_t>& record);

    static inline engine::Handle<Network_Agent> m_instatnce;
    // One frame layer for the run, kept by the registered agent.
    std::unique_ptr<Network_Packet> m_NetworkPacket;
    std::mutex m_lock;
    Receivers m_receivers;
    std::string m_strUser = kDefaultCredential;
    std::string m_strPassword = kDefaultCredential;
    net::Network_Crypt::Key m_cryptKey = Network_Packet::DefaultCryptKey();
    bool m_isRegistered = false;
};

}  // namespace battle
