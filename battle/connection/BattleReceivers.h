#pragma once
// What the connection agent's dispatcher calls with the records it receives: the lobby, the
// match state and the match scene each implement their part. The agent reaches each through a
// lookup that answers null while that part does not exist, and then skips the call.

#include <cstdint>

#include "battle/net/NetworkRecords.h"

namespace battle {

class BattleLobbyReceiver {
public:
    virtual ~BattleLobbyReceiver() = default;
    virtual void LoginSuccessAndMakeRoom() = 0;
    // The game server refused the login (any non-zero error code).
    virtual void OnReceive_LoginFail() = 0;
    virtual void OnReceive_Version_Success() = 0;
    virtual void OnReceive_Version_Fail() = 0;
    virtual void OnReceive_GameServerInfo(const net::ST_SERVER_INFO& serverInfo) = 0;
    virtual void Success_RequestBattle() = 0;
    virtual void Fail_RequestBattle() = 0;
    virtual void OnReceive_BattleReady() = 0;
    virtual void ConnectFail() = 0;
};

class BattleMatchStateReceiver {
public:
    virtual ~BattleMatchStateReceiver() = default;
    virtual void SetBattleInfo(const net::ST_BATTLE_READY& info) = 0;
    virtual void SetBattleQuestion(const net::ST_BATTLE_QUESTION& question) = 0;
    virtual void ProcessAnswerAck(const net::ST_BATTLE_ANSWER_ACK& ack) = 0;
};

class BattleMatchSceneReceiver {
public:
    virtual ~BattleMatchSceneReceiver() = default;
    virtual void ShowGameMessage(int noticeType) = 0;
    virtual void OnReceive_FixedAlphabet(const net::ST_BATTLE_FIXED_ALPHABET& fixed) = 0;
    virtual void OnReceive_SetBattleCount(int count) = 0;
    virtual void OnReceive_BattleQuestion() = 0;
    virtual void OnReceive_SetBattleTime(int second) = 0;
    virtual void OnReceive_Battle_Award(std::uint8_t victory) = 0;
};

}  // namespace battle
