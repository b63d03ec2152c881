/*
 * Connects the game to the battle server: calls from the game become fixed-layout records sent
 * through Network_Packet, and received records are decoded and passed to the lobby, the match
 * state or the match scene. One registered agent outlives scene changes and does this work. Three
 * session flags track login, an open room request and the wait for an opponent; they decide which
 * sends and replies are accepted, and a new connection, a failed one or a lost one clears them.
 * While the local server is in use, sends to the network are dropped, and leaving a room or
 * answering goes straight to LocalServerAgent.
 */
#include "battle/connection/Network_Agent.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "battle/local/LocalServerAgent.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

namespace battle {

using namespace net;

namespace {

// The character goes through unsigned char because std::tolower is undefined for negative values
// other than EOF, which a plain char above 127 can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// T{} zeroes every field first, so a field the caller does not set goes out as zero and not as
// leftover memory. The id must be set, because send() reads the packet type from it.
template <class T>
T command(PROTOCOL id) {
    T record{};
    record.nProtoclType = id;
    return record;
}

}  // namespace

// Makes the first agent the shared one. A later copy returns at once and gets no Network_Packet,
// so its connect, send and update calls do nothing.
void Network_Agent::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("Network_Agent is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    m_isRegistered = true;
    // The settings come first because the packet layer is built with the key they provide.
    ApplySettings(engine::Settings::shared());
    m_NetworkPacket = std::make_unique<Network_Packet>(m_cryptKey);
    // Both callbacks hold a bare pointer to this agent, which is sound because the agent owns the
    // packet layer that calls them.
    m_NetworkPacket->m_fpConnectFail.add([this] { ConnectFail_From_Packet(); });
    m_NetworkPacket->m_fpDisConnect.add([this] { DisConnect_From_Packet(); });
    Debug::LogWarning("m_instatnce == null");
}

// Reads the login host, port, credentials, local server switch and key. Each falls back on its
// own, so one bad value does not affect the others.
void Network_Agent::ApplySettings(const engine::Settings& settings) {
    m_Login_IPAddress = settings.get(kSettingLoginHost, "");
    m_nLoginPort = kDefaultLoginPort;
    const std::string port = settings.get(kSettingLoginPort, "");
    if (!port.empty()) {
        // The whole text must be a number from 1 to 65535. "2999" is taken; "2999x" leaves end
        // short of the text's end, and "0" or "70000" is out of range, so these are logged and the
        // default stays.
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error == std::errc() && end == port.data() + port.size() && value > 0 && value <= 65535)
            m_nLoginPort = value;
        else
            Debug::LogError(std::string(kSettingLoginPort) + " is not a port number; 2999 is used");
    }
    const std::string user = settings.get(kSettingUser, "");
    const std::string password = settings.get(kSettingPassword, "");
    // The name and the password are replaced separately, so setting just one of them keeps the
    // default for the other.
    m_strUser = user.empty() ? kDefaultCredential : user;
    m_strPassword = password.empty() ? kDefaultCredential : password;

    // With no server configured a fresh install plays against the computer; once a host is
    // set, only an explicit switch allows that.
    const std::string local = lower(settings.get(kSettingLocalServer, ""));
    // The comparison ignores case through lower(), so "On" works too. A text that is none of these
    // eight words is not an error; it leaves the choice to whether a host is set.
    if (local == "1" || local == "true" || local == "on" || local == "yes")
        m_isUseLocalServerAgent = true;
    else if (local == "0" || local == "false" || local == "off" || local == "no")
        m_isUseLocalServerAgent = false;
    else
        m_isUseLocalServerAgent = m_Login_IPAddress.empty();

    m_cryptKey = Network_Packet::CryptKeyFromSetting(settings.get(kSettingCryptKey));
}

// Swaps in a packet layer with other transport options. It is refused during a connection or an
// attempt at one, because replacing the object would destroy that connection. The two callbacks
// belong to the old object, so they have to be added again.
void Network_Agent::SetTransportOptions(engine::TcpClient::Options options) {
    if (!m_isRegistered || IsConnect() || IsConnecting()) return;
    m_NetworkPacket = std::make_unique<Network_Packet>(m_cryptKey, std::move(options));
    m_NetworkPacket->m_fpConnectFail.add([this] { ConnectFail_From_Packet(); });
    m_NetworkPacket->m_fpDisConnect.add([this] { DisConnect_From_Packet(); });
}

// Only the registered agent has a connection to end.
void Network_Agent::onApplicationQuit() {
    if (m_isRegistered && m_NetworkPacket) m_NetworkPacket->DisConnect();
}

// --- connection ---

void Network_Agent::resetSession() {
    // These flags describe one connection. If a room request survived a lost connection, MakeRoom
    // would refuse to send on the next one.
    m_isLogin = false;
    m_isSendMakeRoomPacket = false;
    m_isWaitingBattle = false;
}

// Uses the address from the settings, while Connect() uses m_IPAddress and m_nPort. Both do
// nothing while a connection exists or is being made, so calling them again does not disturb it.
void Network_Agent::Connect_LoginServer() {
    if (!m_NetworkPacket || IsConnect() || IsConnecting()) return;
    resetSession();
    m_NetworkPacket->Connect(m_Login_IPAddress, m_nLoginPort);
}

void Network_Agent::Connect() {
    if (!m_NetworkPacket || IsConnect() || IsConnecting()) return;
    resetSession();
    m_NetworkPacket->Connect(m_IPAddress, m_nPort);
}

// During local play, being connected means that the local server object exists; the socket is not
// asked. Connect() and Connect_LoginServer() therefore also do nothing in that case.
bool Network_Agent::IsConnect() const {
    if (m_isNowLocalServerAgent) return LocalServerAgent::Instance() != nullptr;
    return m_NetworkPacket && m_NetworkPacket->IsConnect();
}
bool Network_Agent::IsConnecting() const { return m_NetworkPacket && m_NetworkPacket->IsConnecting(); }

void Network_Agent::CloseSocket() {
    if (m_NetworkPacket) m_NetworkPacket->CloseSocket();
}

// The flags are cleared before the lobby hears of the failure, so the lobby can start a new
// attempt from inside ConnectFail().
void Network_Agent::ConnectFail_From_Packet() {
    resetSession();
    if (auto* lobby = m_receivers.lobby ? m_receivers.lobby() : nullptr) lobby->ConnectFail();
}

void Network_Agent::DisConnect_From_Packet() {
    m_nSocketID = -1;
    // Stays true until the next update() clears it, so code that wants to see the loss must look
    // before then.
    m_isReceiveDisConnect = true;
    resetSession();
}

void Network_Agent::TestPrint() { Debug::Log("Test Print"); }

// --- senders ---

template <class T>
void Network_Agent::send(const T& record) {
    // The one way out to the network for the senders below. In local play it returns quietly, so a
    // sender without a local branch of its own, such as BattleReady, has no effect there.
    if (!m_NetworkPacket || m_isNowLocalServerAgent) return;
    const auto bytes = ConvertingData::RawSerializeEx(record);
    // The packet type is taken from the record, so the type in the header and the one in the body
    // cannot differ.
    m_NetworkPacket->WritePacket(record.nProtoclType, bytes.data(), static_cast<int>(bytes.size()));
}

void Network_Agent::SendVersion(int nVersion) {
    auto record = command<ST_VERSION>(CS_VERSION);
    record.nVersion = nVersion;
    send(record);
}

void Network_Agent::SendRequestGameServerInfo() { send(command<ST_COMMAND>(CS_GAME_SERVER_INFO)); }

void Network_Agent::Login(const std::string& sID, const std::string& sPWD) {
    // A second login on the same connection sends nothing; the lobby gets the success call at
    // once, as if the server had just answered. SC_LOGIN sets the flag and resetSession() clears
    // it.
    if (m_isLogin) {
        if (auto* lobby = m_receivers.lobby ? m_receivers.lobby() : nullptr) lobby->LoginSuccessAndMakeRoom();
        return;
    }
    auto record = command<ST_LOGIN>(CS_LOGIN);
    // The values stay out of the log: they are credentials.
    if (!ConvertingData::SetText(record.szID, sID) || !ConvertingData::SetText(record.szPWD, sPWD)) {
        Debug::LogError("battle login name or password longer than 50 bytes; no login sent");
        return;
    }
    send(record);
}

// Asks the server for a room and starts the wait for a battle. The reply arrives in dispatch() as
// SC_MAKE_ROOM, and the start of the battle later as SC_BATTLE_READY.
void Network_Agent::MakeRoom(const std::string& sTitle, int nMaxUserCount, int nLevelIndex, int nStageIndex,
                             int nCharacterType) {
    // One request at a time: further calls are ignored until SC_MAKE_ROOM arrives or the session
    // is reset.
    if (m_isSendMakeRoomPacket) return;
    auto record = command<ST_MAKE_ROOM>(CS_MAKE_ROOM);
    // The record has one byte for each of these, so callers must stay within 0 to 255; 300 would
    // go out as 44.
    record.nMaxUserCount = static_cast<std::uint8_t>(nMaxUserCount);
    record.nLevelIndex = static_cast<std::uint8_t>(nLevelIndex);
    record.nStageIndex = static_cast<std::uint8_t>(nStageIndex);
    record.nCharacterType = static_cast<std::uint8_t>(nCharacterType);
    if (!ConvertingData::SetText(record.szTitle, sTitle)) {
        Debug::LogError("battle room title longer than 100 bytes; no room requested");
        return;
    }
    // Set after the title check, so a title that is too long does not leave the agent waiting for
    // a reply to a request it never sent.
    m_isSendMakeRoomPacket = true;
    m_isWaitingBattle = true;
    send(record);
}

void Network_Agent::ExitRoom() {
    // With the wait cancelled, an SC_BATTLE_READY that was already on its way is ignored when it
    // arrives.
    m_isWaitingBattle = false;
    if (m_isNowLocalServerAgent) {
        if (auto* local = LocalServerAgent::Instance()) local->Stop();
        return;
    }
    send(command<ST_COMMAND>(CS_EXIT_ROOM));
}

void Network_Agent::BattleReady() { send(command<ST_COMMAND>(CS_BATTLE_READY)); }

// Sends an answer together with the number of the question it belongs to. The number comes from a
// callback and is 0 when none is set.
void Network_Agent::BattleAnswer(const std::string& answerAlphabet) {
    auto record = command<ST_BATTLE_ANSWER>(CS_BATTLE_ANSWER);
    record.nQuestionNumber = static_cast<std::uint8_t>(currentQuestionNumber ? currentQuestionNumber() : 0);
    // The local server takes the text directly, so the length limit of the network record does not
    // apply to it.
    if (m_isNowLocalServerAgent) {
        if (auto* local = LocalServerAgent::Instance()) local->ReceiveAnswer(record.nQuestionNumber, answerAlphabet);
        return;
    }
    if (!ConvertingData::SetText(record.szAnswer, answerAlphabet)) {
        Debug::LogError("battle answer longer than 50 bytes; not sent");
        return;
    }
    send(record);
}

void Network_Agent::GoToLobby() { send(command<ST_COMMAND>(CS_GOTO_LOBBY)); }
void Network_Agent::ExitLobby() { send(command<ST_COMMAND>(CS_EXIT_LOBBY)); }

void Network_Agent::JoinRoom(int nRoomNumber) {
    auto record = command<ST_JOIN_ROOM>(CS_JOIN_ROOM);
    record.nRoomNumber = nRoomNumber;
    send(record);
}

// The seat index is narrowed to one byte, while the room number is copied unchanged.
void Network_Agent::Ready(int nRoomNumber, int nIndex, std::uint8_t bReady) {
    auto record = command<ST_ROOM_READY>(CS_ROOM_READY);
    record.nRoomNumber = nRoomNumber;
    record.nIndex = static_cast<std::uint8_t>(nIndex);
    record.bReady = bReady;
    send(record);
}

void Network_Agent::ItemEquip(int nItemListIndex) {
    auto record = command<ST_ITEM_EQUIP>(CS_ITEM_EQUIP);
    record.nItemListIndex = static_cast<std::uint8_t>(nItemListIndex);
    send(record);
}

void Network_Agent::ItemRelease(int nItemEquipIndex) {
    auto record = command<ST_ITEM_RELEASE>(CS_ITEM_RELEASE);
    record.nItemEquipIndex = static_cast<std::uint8_t>(nItemEquipIndex);
    send(record);
}

void Network_Agent::ItemBuy(int nMainType, int nSubType, int nLevel) {
    auto record = command<ST_ITEM_BUY>(CS_ITEM_BUY);
    record.nMainType = static_cast<std::uint8_t>(nMainType);
    record.nSubType = static_cast<std::uint8_t>(nSubType);
    record.nLevel = static_cast<std::uint8_t>(nLevel);
    send(record);
}

namespace {
// For the commands whose only content is a room number; the id tells the server which one is
// meant.
ST_COMMAND_ROOM roomCommand(PROTOCOL id, int nRoomNumber) {
    auto record = command<ST_COMMAND_ROOM>(id);
    record.nRoomNumber = nRoomNumber;
    return record;
}
}  // namespace

void Network_Agent::GoToGame(int nRoomNumber) { send(roomCommand(CS_GOTO_GAME, nRoomNumber)); }
void Network_Agent::GameLoadingFinish(int nRoomNumber) { send(roomCommand(CS_GAME_LOADING_FINISH, nRoomNumber)); }

// The puzzle number travels as one byte, so it must lie within 0 to 255.
void Network_Agent::PuzzleClick(int nRoomNumber, int nPuzzleNumber) {
    auto record = command<ST_PUZZLE_CLICK>(CS_PUZZLE_CLICK);
    record.nRoomNumber = nRoomNumber;
    record.nPuzzleNumber = static_cast<std::uint8_t>(nPuzzleNumber);
    send(record);
}

void Network_Agent::SelectAttackUser(int nRoomNumber, int nRoomSeatIndex) {
    auto record = command<ST_ITEM_ATTACK>(CS_ITEM_ATTACK);
    record.nRoomNumber = nRoomNumber;
    record.nSeatIndex = static_cast<std::uint8_t>(nRoomSeatIndex);
    send(record);
}

void Network_Agent::AttackResultFinish(int nRoomNumber) { send(roomCommand(CS_ITEM_ATTACK_RESULT_FINISH, nRoomNumber)); }
void Network_Agent::Bingo(int nRoomNumber) { send(roomCommand(CS_BINGO, nRoomNumber)); }
void Network_Agent::GameResultToRoom(int nRoomNumber) { send(roomCommand(CS_GAME_RESULT_TO_ROOM, nRoomNumber)); }
void Network_Agent::ExitGame(int nRoomNumber) { send(roomCommand(CS_EXIT_GAME, nRoomNumber)); }

// --- dispatch ---

void Network_Agent::update() {
    // Handles at most one received frame per call, so records are delivered in turn over several
    // updates and each receiver finishes with one before the next arrives.
    if (!m_isRegistered || !m_NetworkPacket) return;
    if (m_isReceiveDisConnect) m_isReceiveDisConnect = false;
    // The lock is held until dispatch() returns, so the receivers' methods run under it.
    std::lock_guard guard(m_lock);
    const auto frame = m_NetworkPacket->GetRecvPacket();
    if (!frame) return;
    const auto record = m_NetworkPacket->GetPacket(*frame);
    // dispatch() reads the first byte without checking, so an empty record must not get past this
    // point.
    if (!record || record->empty()) return;
    dispatch(*record);
}

// Chooses the handler by the record's first byte, its protocol id. Where a record has content, it
// is decoded first, and one that cannot be decoded is dropped without changing any state.
void Network_Agent::dispatch(const std::vector<std::uint8_t>& record) {
    // Looked up afresh for each record, because a receiver can vanish with its scene. A lookup
    // that was not set counts as an absent receiver.
    BattleLobbyReceiver* lobby = m_receivers.lobby ? m_receivers.lobby() : nullptr;
    BattleMatchStateReceiver* state = m_receivers.matchState ? m_receivers.matchState() : nullptr;
    BattleMatchSceneReceiver* match = m_receivers.matchScene ? m_receivers.matchScene() : nullptr;

    switch (record[0]) {
        case SC_LOGIN: {
            const auto r = ConvertingData::RawDeserializeEx<ST_LOGIN_RESULT>(record);
            if (!r) return;
            if (r->nErrorCode == Network_Constants::ERROR_NO) {
                // The flag and socket id are stored before the lobby is called, so the lobby
                // already finds the agent logged in.
                m_isLogin = true;
                m_nSocketID = r->nSocketID;
                if (lobby) lobby->LoginSuccessAndMakeRoom();
            } else {
                Debug::Log("battle login refused : error " + std::to_string(r->nErrorCode));
                if (lobby) lobby->OnReceive_LoginFail();
            }
            return;
        }
        case SC_VERSION_SUCCESS:
            if (lobby) lobby->OnReceive_Version_Success();
            return;
        case SC_VERSION_FAIL:
            if (lobby) lobby->OnReceive_Version_Fail();
            return;
        case SC_GAME_SERVER_INFO: {
            const auto r = ConvertingData::RawDeserializeEx<ST_SERVER_INFO>(record);
            if (r && lobby) lobby->OnReceive_GameServerInfo(*r);
            return;
        }
        case SC_NOTICE: {
            const auto r = ConvertingData::RawDeserializeEx<ST_NOTICE>(record);
            if (r && match) match->ShowGameMessage(r->nNoticeType);
            return;
        }
        case SC_BATTLE_FIXED_ALPHABET: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_FIXED_ALPHABET>(record);
            if (r && match) match->OnReceive_FixedAlphabet(*r);
            return;
        }
        case SC_MAKE_ROOM: {
            const auto r = ConvertingData::RawDeserializeEx<ST_MAKE_ROOM_RESULT>(record);
            if (!r) return;
            // Any readable reply, good or bad, allows a new room request.
            m_isSendMakeRoomPacket = false;
            if (r->nErrorCode == Network_Constants::ERROR_NO) {
                // m_isWaitingBattle stays true here: the room exists, but the battle begins only
                // with SC_BATTLE_READY. A refusal clears it, since no battle will follow.
                if (lobby) lobby->Success_RequestBattle();
            } else {
                m_isWaitingBattle = false;
                if (lobby) lobby->Fail_RequestBattle();
            }
            return;
        }
        case SC_EXIT_ROOM:
            m_isInGame = false;
            return;
        case SC_BATTLE_READY: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_READY>(record);
            if (!r) return;
            // Guards against a start that nobody waits for, such as one that arrives after
            // ExitRoom() or a second one for the same request.
            if (!m_isWaitingBattle) {
                Debug::LogWarning("SC_BATTLE_READY with no room request waiting; ignored");
                return;
            }
            m_isWaitingBattle = false;
            // The match state is filled before the lobby is told, so whatever the lobby starts in
            // response can already read the battle's data.
            if (state) state->SetBattleInfo(*r);
            if (lobby) lobby->OnReceive_BattleReady();
            return;
        }
        case SC_BATTLE_COUNT: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_COUNT>(record);
            if (r && match) match->OnReceive_SetBattleCount(r->nCount);
            return;
        }
        case SC_BATTLE_QUESTION: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_QUESTION>(record);
            if (!r) return;
            // The same order as for the battle's start: the question is stored first, then the
            // scene is told to show it. The scene's call carries no data, so it depends on this.
            if (state) state->SetBattleQuestion(*r);
            if (match) match->OnReceive_BattleQuestion();
            return;
        }
        case SC_BATTLE_TIME: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_TIME>(record);
            if (r && match) match->OnReceive_SetBattleTime(r->nSecond);
            return;
        }
        case SC_BATTLE_ANSWER: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER_ACK>(record);
            // An answer's result goes to the match state alone; the scene is not called from here.
            if (r && state) state->ProcessAnswerAck(*r);
            return;
        }
        case SC_BATTLE_AWARD: {
            const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_AWARD>(record);
            if (!r) return;
            // The award ends the game, and the flag is cleared even when no match scene is there
            // to show the result.
            m_isInGame = false;
            if (match) match->OnReceive_Battle_Award(r->nVictory);
            return;
        }
        case SC_TEST_DATA: {
            const auto r = ConvertingData::RawDeserializeEx<ST_TEST_DATA>(record);
            // Keeps the number one above the one received, so 7 is stored as 8.
            if (r) m_nTestNumber = r->nNumber + 1;
            return;
        }
        // Ids without a case are ignored, so a record of an unknown kind does not disturb the
        // session.
        default:
            return;
    }
}

}  // namespace battle
