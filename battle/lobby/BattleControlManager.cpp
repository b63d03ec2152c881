/*
 * Runs the battle lobby: the stage caption, the runner model on show, and the request that leads
 * from the battle button to the match scene. A request moves through m_request: connect to the
 * login server, check the version, fetch the game server's address, connect there, ask for the
 * medal, log in, make a room and wait for the battle. Timers, connect waits and server answers
 * each start the next step, while update() watches for silence, lost connections and a dismissed
 * question. Where local play is allowed, a failed connect switches the agent to the local battle
 * server, which skips the network steps.
 */
#include "battle/lobby/BattleControlManager.h"

#include <charconv>

#include <glm/gtc/quaternion.hpp>

#include "battle/connection/Network_Agent.h"
#include "battle/local/LocalServerAgent.h"
#include "battle/match/BattleManager.h"
#include "battle/net/ConvertingData.h"
#include "data/characters/CharacterDataManager.h"
#include "data/courses/SelectLevelManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Raycast.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Device.h"
#include "engine/ui/UiSystem.h"
#include "framework/app/SceneControlManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/runner/RunnerController.h"
#include "services/review/GameReviewManager.h"
#include "services/sharing/SnsManager.h"
#include "game/menus/popups/PopupSupport.h"

using battle::Network_Agent;
using battle::NetworkState;

namespace {

constexpr const char* kRunnerFolder = "Prefabs/Runner/";
constexpr const char* kCharacterPanelTag = "characterpanel";

using menupopup::stringOf;
// A key with a fallback: its string when the table has it, else the built-in text.
std::string stringOf(const std::string& key, const std::string& fallback) {
    auto* table = QVTableManager::Instance();
    return table && table->IsKey(key) ? table->GetString(key) : fallback;
}

using menupopup::playSound;

void notice(const std::string& text) {
    if (auto* windows = WindowManager::Instance()) windows->PushOk(stringOf("STR_NOTICE"), text, [] {});
}

// Accepts text only when the whole of it is one number that fits an int: "12" gives 12, while "",
// "12a", " 12" and "+12" give none. A leading minus is accepted.
std::optional<int> decimal(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void BattleControlManager::onCreate() {
    m_instatnce = this;
    // The lookup asks Instance() at each call instead of capturing this object, so it holds no
    // pointer to a lobby that may be gone.
    if (auto* agent = Network_Agent::Instance())
        agent->SetLobbyReceiver([]() -> battle::BattleLobbyReceiver* { return BattleControlManager::Instance(); });
}

void BattleControlManager::start() {
    if (auto* agent = Network_Agent::Instance()) agent->m_isInGame = false;
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::battle;
    if (auto* table = QVTableManager::Instance())
        for (const auto& [label, key] : m_extraCaptions)
            if (auto* t = label.get()) t->setText(table->GetString(key));
    // The stage of the last battle takes precedence over the player's progress, so returning from
    // a match shows the stage just played. A negative index means there is none to restore.
    const auto* battles = battle::BattleManager::Instance();
    if (battles && battles->m_nLastBattleStageIndex >= 0) {
        SetStageIndex(battles->m_nLastBattleStageIndex);
    } else {
        auto* progress = StageSectionManager::Instance();
        SetStageIndex(progress ? progress->m_nNowStageIndex : 0);
    }
    if (auto* anchor = m_goAnchorCharacter.get()) m_rtAnchorCharacter = anchor->getComponent<engine::RectTransform>();
    ApplyCharacterModel();
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    if (auto* review = GameReviewManager::Instance()) review->CheckGameReviewAskWindow();
}

void BattleControlManager::update() {
    checkTap();
    checkAnswerDeadline();
    // The back key closes the medal question without Yes or No.
    if (m_request == Request::Asking) {
        // The Yes and No handlers move the request on or end it themselves, so a dead dialog found
        // while still Asking was answered by neither.
        auto* dialog = m_askDialog.get();
        if (!dialog || !dialog->isAlive()) {
            Debug::Log("battle request : the medal question was closed unanswered");
            endRequest();
        }
    }
}

// Enters or renews the wait for a server answer. Each step that sends a new record calls this
// again, so the deadline covers one answer and not the whole request: a version answer that comes
// 3 seconds into its wait starts a fresh full wait for the server information.
void BattleControlManager::awaitServer() {
    m_request = Request::AwaitingServer;
    m_awaitingSince = engine::Time::realtimeSinceStartup();
}

void BattleControlManager::checkAnswerDeadline() {
    if (m_request != Request::AwaitingServer) return;
    auto* agent = Network_Agent::Instance();
    // Local play has no socket whose loss or silence could be judged.
    if (!agent || agent->m_isNowLocalServerAgent) return;
    // A request waiting for a server's answer ends when its connection goes, or when no record
    // has moved it on within the deadline (a frame that never completes counts as silence).
    if (!agent->IsConnect() && !agent->IsConnecting()) {
        Debug::LogWarning("battle request : connection lost while waiting for the server");
        showConnectFail();
    } else if (engine::Time::realtimeSinceStartup() - m_awaitingSince >= kAnswerDeadline) {
        Debug::LogWarning("battle request : no answer from the server within " +
                          std::to_string(static_cast<int>(kAnswerDeadline)) + " s; the connection is closed");
        // Closed before the failure is shown, so that a late answer does not arrive for a request
        // that has already ended.
        agent->CloseSocket();
        showConnectFail();
    }
}

// --- stage and runner ---

void BattleControlManager::SetStageIndex(int nStageIndex) {
    // The index counts from 0 and the caption from 1: index 4 shows "STAGE 5". The raw index,
    // kAllStages included, is what a room request later carries.
    m_nStageIndex = nStageIndex;
    if (auto* label = m_textStage.get())
        label->setText(nStageIndex == kAllStages ? std::string("ALL") : "STAGE " + std::to_string(nStageIndex + 1));
}

void BattleControlManager::ApplyCharacterModel() {
    auto* characters = CharacterDataManager::Instance();
    if (!characters) return;
    for (const auto& data : characters->GetCharacterList()) {
        // The loop does not stop at the first selected entry, so if several are marked the last
        // one wins. With none marked, the earlier selection and model stay as they are.
        if (!data || !data->select) continue;
        // LoginSuccessAndMakeRoom() reads this shared selection for the character type, so it must
        // be set before a room can be requested.
        characters->m_SelectCharacterData = data;
        m_SelectData = data;
        m_SelectCharacterData = data;
        showModel(*data);
    }
}

// Shows the runner of one character, building it on first use and reusing it afterwards. The model
// shown before is hidden first, so if the new one cannot be built the lobby shows no runner at
// all.
void BattleControlManager::showModel(CharacterData& data) {
    if (auto* now = m_nowModel.get()) now->setActive(false);
    engine::SceneObject* model = nullptr;
    // Models are kept by modelpath and only deactivated when replaced. An entry that reads null is
    // built again.
    if (auto it = m_dicCharacterModel.find(data.modelpath); it != m_dicCharacterModel.end()) model = it->second.get();
    if (!model) {
        // The full template name is stored back into the character data, so it is composed once: a
        // modelpath of "a" becomes "Prefabs/Runner/a". A name already present is used unchanged.
        if (data.characterModel.empty()) data.characterModel = kRunnerFolder + data.modelpath;
        auto& templates = engine::Runtime::current().templates();
        if (templates.has(data.characterModel)) model = templates.instantiate(data.characterModel);
        if (!model) {
            Debug::LogError("resource file not exist : " + data.characterModel);
            m_nowModel.reset();
            return;
        }
        m_dicCharacterModel[data.modelpath] = model;
    }
    model->setActive(true);
    glm::vec3 at(0.0f);
    if (auto* anchor = m_goAnchorCharacter.get()) at = anchor->worldPosition();
    model->transform().localPosition = {at.x, at.y, -1.0f};
    // glm builds the quaternion from Euler angles in radians; this is half a turn about the
    // vertical axis.
    model->transform().localRotation = glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f)));
    model->transform().localScale = glm::vec3(3.0f);
    if (auto* runner = model->getComponent<RunnerController>()) {
        runner->setForceRun(true);
        runner->setDisplayUI(true);
        runner->Animation_Run_By_Speed(1.0f);
    }
    m_nowModel = model;
}

void BattleControlManager::checkTap() {
    auto* windows = WindowManager::Instance();
    if (windows && windows->IsTherePopup()) {
        // Held at zero while a popup is open, so the timer measures the time since the last one
        // closed. A tap sooner than kTapAfterPopup after that is ignored, which keeps the tap that
        // dismissed a popup from also hitting the runner.
        m_fTime = 0.0f;
        return;
    }
    m_fTime += engine::Time::deltaTime();
    const auto& input = engine::Runtime::current().input();
    const engine::Input::PointerEvent* tap = nullptr;
    for (const auto& e : input.pointerEvents())
        if (e.phase == engine::Input::PointerPhase::Down) {
            // Only the first press of the frame counts. The pointer refers into the input's own
            // event list and is used only within this call.
            tap = &e;
            break;
        }
    if (!tap || m_fTime < kTapAfterPopup) return;
    // A tap on the menu belongs to the menu, not to the runner behind it.
    if (engine::UiSystem::shared().raycast({tap->x, tap->y}).graphic) return;
    engine::Camera* camera = engine::mainCamera();
    if (!camera) return;
    const auto& device = engine::Runtime::current().device();
    // Only the collider the ray reports is considered; if its object lacks the panel tag, nothing
    // opens.
    const auto hit = engine::raycast(
        engine::screenPointToRay(*camera, tap->x, tap->y, device.screenWidth(), device.screenHeight()));
    if (!hit) return;
    const engine::SceneObject* object = hit->collider->sceneObject();
    Debug::LogWarning("hit : " + object->name());
    if (object->tag() == kCharacterPanelTag) {
        playSound(GAME_SOUND::button_popup);
        if (windows) windows->Push(WindowManager::POPUP::DIALOG_SELECT_CHARACTER, false);
    }
}

void BattleControlManager::OnClick_SelectStageBattle() {
    playSound(GAME_SOUND::button_popup);
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_SELECT_STAGE_BATTLE, false);
}

// --- the battle request ---

void BattleControlManager::OnClick_RequestBattle() {
    playSound(GAME_SOUND::button_popup);
    // One request at a time: a second tap during a connect or a wait would otherwise start a
    // parallel chain of timers and callbacks over the same m_request.
    if (m_request != Request::Idle) {
        Debug::Log("battle request already under way");
        return;
    }
    auto* money = QVMoneyManager::Instance();
    // This only checks the balance. The medal is taken in OnReceive_BattleReady(), so a request
    // that fails or is cancelled on the way costs nothing. A missing money manager counts as
    // having no medal.
    if (!money || money->medal() < m_nChallengeCost) {
        Process_NoMedal();
        return;
    }
    auto* agent = Network_Agent::Instance();
    if (!agent) {
        Debug::LogError("battle request : no connection agent");
        return;
    }
    // The agent keeps this state between requests, so once the game server is known, later
    // requests skip the login server.
    if (agent->m_netState == NetworkState::GameServer)
        Process_GameServer();
    else
        Process_LoginServer();
}

void BattleControlManager::Process_NoMedal() {
    Debug::Log("process no medal");
    // The request has not left Idle at this point, so the No handler has nothing to undo.
    if (auto* windows = WindowManager::Instance())
        windows->PushYesNo(stringOf("STR_NOTICE"), stringOf("STR_NOMEDAL_GOSHOP"),
                           [] { engine::Runtime::current().scenes().loadScene("Shop"); }, [] {});
}

// Expects the agent to exist, which OnClick_RequestBattle() checks before calling. Local mode goes
// straight to the delayed game server step; otherwise the login server is tried first.
void BattleControlManager::Process_LoginServer() {
    auto* agent = Network_Agent::Instance();
    if (!agent->m_isNowLocalServerAgent) {
        if (agent->m_Login_IPAddress.empty()) {
            // No server configured: nothing to wait for.
            if (!switchToLocalMode()) return;
        } else {
            m_request = Request::Connecting;
            agent->Connect_LoginServer();
            // The wait polls through a handle, so if the agent disappears the condition comes true
            // and afterLoginConnect() ends the request instead of touching a dead pointer.
            engine::Handle<Network_Agent> handle(agent);
            StartCoroutineCondition(
                [handle] {
                    auto* a = handle.get();
                    return !a || !a->IsConnecting();
                },
                [this] { afterLoginConnect(); });
            return;
        }
    }
    // Local play has no login step, so the request moves on as if the game server's address were
    // already known.
    agent->m_netState = NetworkState::GameServer;
    m_request = Request::Delayed;
    StartCoroutineTimer(kGameServerDelay, [this] { Process_GameServer(); });
}

void BattleControlManager::afterLoginConnect() {
    auto* agent = Network_Agent::Instance();
    if (!agent) return endRequest();
    if (agent->IsConnect()) {
        // The wait begins before the version goes out, so the deadline also covers an answer that
        // never comes.
        awaitServer();
        agent->SendVersion(kProtocolVersion);
        return;
    }
    // On false, switchToLocalMode() has already ended the request and told the player, so nothing
    // is left to do here.
    if (!switchToLocalMode()) return;
    agent->m_netState = NetworkState::GameServer;
    m_request = Request::Delayed;
    StartCoroutineTimer(kGameServerDelay, [this] { Process_GameServer(); });
}

// Falls back to the local battle server if the agent allows it. False means that the failure
// notice was shown and the request ended, so callers must simply return. While the flag stays set,
// later requests skip connecting altogether.
bool BattleControlManager::switchToLocalMode() {
    auto* agent = Network_Agent::Instance();
    if (!agent || !agent->m_isUseLocalServerAgent) {
        showConnectFail();
        return false;
    }
    Debug::Log("no battle server reached : the run plays against the computer");
    agent->m_isNowLocalServerAgent = true;
    return true;
}

void BattleControlManager::showConnectFail() {
    endRequest();
    notice(stringOf("STR_SERVER_CONNECT_FAIL", "Server Connect Fail..."));
}

void BattleControlManager::OnReceive_Version_Success() {
    // Renews the deadline only for a request still waiting; calling awaitServer() regardless would
    // put an ended request back into the waiting state.
    if (m_request == Request::AwaitingServer) awaitServer();
    if (auto* agent = Network_Agent::Instance()) agent->SendRequestGameServerInfo();
}

void BattleControlManager::OnReceive_Version_Fail() {
    endRequest();
    if (auto* windows = WindowManager::Instance())
        windows->PushYesNo(stringOf("STR_NOTICE"),
                           stringOf("STR_NET_VERSION_FAIL", "Version Fail.\n Do you want to go to the update page?"),
                           [] {
                               if (auto* sns = SnsManager::Instance()) engine::openUrl(sns->gameLink());
                           },
                           [] {});
}

void BattleControlManager::OnReceive_GameServerInfo(const battle::net::ST_SERVER_INFO& serverInfo) {
    auto* agent = Network_Agent::Instance();
    if (!agent) return;
    agent->m_IPAddress = battle::net::ConvertingData::GetText(serverInfo.szIP, true);
    agent->m_nPort = serverInfo.nPort;
    agent->m_netState = NetworkState::GameServer;
    // The login connection must go before the next step: Process_GameServer() takes any open
    // connection for the game server's, and the socket layer ignores a connect while one is open.
    agent->CloseSocket();
    // Leaving AwaitingServer keeps checkAnswerDeadline() from reporting the socket just closed as
    // a lost connection.
    m_request = Request::Delayed;
    StartCoroutineTimer(kGameServerDelay, [this] { Process_GameServer(); });
}

void BattleControlManager::Process_GameServer() {
    auto* agent = Network_Agent::Instance();
    if (!agent) return endRequest();
    // A connection left open by an earlier request is reused, and local play needs none, so both
    // go straight to the medal question.
    if (agent->m_isNowLocalServerAgent || agent->IsConnect()) {
        Ask_GoToWaitBattle();
        return;
    }
    m_request = Request::Connecting;
    agent->Connect();
    engine::Handle<Network_Agent> handle(agent);
    StartCoroutineCondition(
        [handle] {
            auto* a = handle.get();
            return !a || !a->IsConnecting();
        },
        [this] { afterGameConnect(); });
}

void BattleControlManager::afterGameConnect() {
    auto* agent = Network_Agent::Instance();
    if (!agent) return endRequest();
    // The fallback is tried only when the connect failed. If it is refused too, the request has
    // already ended and no question appears.
    if (agent->IsConnect() || switchToLocalMode()) Ask_GoToWaitBattle();
}

void BattleControlManager::Ask_GoToWaitBattle() {
    m_request = Request::Asking;
    auto* windows = WindowManager::Instance();
    if (!windows) return endRequest();
    // The dialog is kept so that update() can notice when it closes without an answer.
    m_askDialog = windows->PushYesNo(
        stringOf("STR_NOTICE"), stringOf("STR_USEMEDAL_CHALLENGE"),
        [this] { GoToWaitBattle(); }, [this] { endRequest(); });
    // Without a dialog no answer can come, and the request would block the battle button if it
    // stayed in Asking.
    if (!m_askDialog.get()) endRequest();
}

void BattleControlManager::GoToWaitBattle() {
    auto* agent = Network_Agent::Instance();
    if (!agent) return endRequest();
    // The local battle server has no accounts, so the room is set up at once without a login.
    if (agent->m_isNowLocalServerAgent) {
        LoginSuccessAndMakeRoom();
        return;
    }
    awaitServer();
    agent->LoginWithSettings();
}

// Requests a room for two players with the chosen course, stage and character. Over the network it
// sends the request and waits for an answer; in local play it passes the same three values to the
// local battle server and reports success itself.
void BattleControlManager::LoginSuccessAndMakeRoom() {
    auto* agent = Network_Agent::Instance();
    auto* characters = CharacterDataManager::Instance();
    if (!agent) return endRequest();
    const int course = SelectLevelManager::Instance() ? static_cast<int>(SelectLevelManager::Instance()->m_levelType)
                                                      : static_cast<int>(LevelType::Basic);
    const auto selected = characters ? characters->m_SelectCharacterData : nullptr;
    // The type is stored as text. With no selected character, or text that is not a whole number,
    // the request ends here, before any room exists.
    const auto type = selected ? decimal(selected->character_type) : std::nullopt;
    if (!type) {
        Debug::LogError("battle request : the selected character has no type number; no room requested");
        return endRequest();
    }
    if (!agent->m_isNowLocalServerAgent) {
        awaitServer();
        agent->MakeRoom("room", 2, course, m_nStageIndex, *type);
        return;
    }
    auto* local = battle::LocalServerAgent::Instance();
    if (!local) {
        Debug::LogError("battle request : no local battle server");
        return endRequest();
    }
    // Marks the wait as active before the local server gets its room, so that a battle-ready
    // report is not taken for one that comes after the wait was left.
    agent->m_isWaitingBattle = true;
    local->SetLocalRoomInfo(course, m_nStageIndex, *type);
    Success_RequestBattle();
}

void BattleControlManager::OnReceive_LoginFail() {
    // A failure that arrives after the request has ended, for example by the deadline, shows no
    // second notice.
    if (m_request == Request::Idle) return;
    showConnectFail();
}

void BattleControlManager::Success_RequestBattle() {
    // Set before the popup opens, because OnBattleWaitClosed() acts only in this state.
    m_request = Request::Waiting;
    auto* windows = WindowManager::Instance();
    if (!windows || !windows->Push(WindowManager::POPUP::DIALOG_BATTLE_WAIT, false)) {
        Debug::LogError("battle request : no wait popup");
        // Nobody could leave a wait that shows nothing: leave the room at once.
        if (auto* agent = Network_Agent::Instance()) agent->ExitRoom();
        endRequest();
    }
}

void BattleControlManager::Fail_RequestBattle() {
    endRequest();
    notice("Cancel Battle...");
}

void BattleControlManager::OnReceive_BattleReady() {
    // Remembered so that start() can restore this stage when the lobby opens again.
    if (auto* battles = battle::BattleManager::Instance()) battles->m_nLastBattleStageIndex = m_nStageIndex;
    if (auto* agent = Network_Agent::Instance()) agent->m_isInGame = true;
    // The only place in the request where a medal is spent: a battle is now certain to begin.
    if (auto* money = QVMoneyManager::Instance()) money->UseMedal(1);
    endRequest();
    engine::Runtime::current().scenes().loadScene("MainBattle");
}

void BattleControlManager::OnBattleWaitClosed() {
    // The popup also closes once a battle starts or a request fails; by then the request has been
    // ended elsewhere and this does nothing.
    if (m_request == Request::Waiting) endRequest();
}

// Only tells the player. A request that was waiting for an answer is ended by
// checkAnswerDeadline() once it finds the connection gone.
void BattleControlManager::ServerDisconnect() { notice(stringOf("STR_SERVER_DISCONNECT", "Server Disconnect...")); }
