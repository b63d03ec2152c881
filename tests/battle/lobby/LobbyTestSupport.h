#pragma once
// The battle lobby's surroundings for its tests: the menu fixture's managers and words, the
// characters, the connection agent pointed at a scripted loopback server, the local battle
// server, the lobby scene with its popups, and a recorder standing in for the match (its
// state and its scene), which the lobby hands on to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/connection/Network_Agent.h"
#include "battle/lobby/BattleControlManager.h"
#include "battle/lobby/layouts/BattleScene.h"
#include "battle/local/LocalServerAgent.h"
#include "battle/match/BattleManager.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "data/characters/CharacterDataManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/MainThreadQueue.h"
#include "game/menus/character/layouts/CharacterCell.h"
#include "game/runner/layouts/RunnerModels.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/game/menus/MenuTestSupport.h"
#include "tests/support/BattleTestServer.h"

namespace lobbytest {

using namespace battle;
using namespace battle::net;
using lexitest::BattleTestServer;

using lexitest::rec;

using battletest::MatchRecorder;

struct LobbyFixture : menutest::MenuFixture {
    BattleTestServer server;
    MatchRecorder match;
    bool matchOpen = true;
    Network_Agent* agent = nullptr;
    LocalServerAgent* local = nullptr;
    CharacterDataManager* characters = nullptr;

    void SetUp() override {
        engine::MainThreadQueue::clear();
        MenuFixture::SetUp();
        auto& templates = h.runtime().templates();
        registerCharacterTemplates(templates);
        registerBattleLobbyTemplates(templates);
        registerRunnerModelTemplates(templates, h.runtime().resources());
        h.runtime().scenes().registerScene("Battle", 7, buildBattleScene);
        h.runtime().scenes().registerScene("MainBattle", 10, [](engine::Scene&) {});
        characters = engine::SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        agent = engine::SceneObject::create("Network_Agent")->addComponent<Network_Agent>();
        local = engine::SceneObject::create("LocalServerAgent")->addComponent<LocalServerAgent>();
        // The match state keeps the last battle's stage; it hands its receivers over at start,
        // so the recorder below is set after that.
        engine::SceneObject::create("BattleManager")->addComponent<BattleManager>();
        h.frame();
        useServer();
        agent->SetReceivers({[]() -> BattleLobbyReceiver* { return BattleControlManager::Instance(); },
                             [this]() -> BattleMatchStateReceiver* { return &match; },
                             [this]() -> BattleMatchSceneReceiver* { return matchOpen ? &match : nullptr; }});
    }
    void TearDown() override { engine::MainThreadQueue::clear(); }

    // The login server is the loopback server; the local switch as given.
    void useServer(bool localSwitch = false) {
        engine::Settings settings;
        settings.set(Network_Agent::kSettingLoginHost, "127.0.0.1");
        settings.set(Network_Agent::kSettingLoginPort, std::to_string(server.port()));
        settings.set(Network_Agent::kSettingLocalServer, localSwitch ? "on" : "off");
        agent->ApplySettings(settings);
    }
    // A fresh install: no server configured.
    void useNoServer() { agent->ApplySettings(engine::Settings{}); }

    // The server answers the whole road: version, game-server address (itself), login, room.
    void scriptWholeRoad(int socketId = 77) {
        using S = BattleTestServer;
        server.on(CS_VERSION, {S::bare(SC_VERSION_SUCCESS)});
        auto info = rec<ST_SERVER_INFO>(SC_GAME_SERVER_INFO);
        ConvertingData::SetText(info.szIP, "127.0.0.1");
        info.nPort = server.port();
        server.on(CS_GAME_SERVER_INFO, {S::record(info)});
        auto login = rec<ST_LOGIN_RESULT>(SC_LOGIN);
        login.nSocketID = socketId;
        server.on(CS_LOGIN, {S::record(login)});
        server.on(CS_MAKE_ROOM, {S::record(rec<ST_MAKE_ROOM_RESULT>(SC_MAKE_ROOM))});
    }
    ST_BATTLE_READY readyFor(int socketId) {
        auto ready = rec<ST_BATTLE_READY>(SC_BATTLE_READY);
        ready.nTotalQuestionCount = 10;
        ready.nSocketID_User1 = socketId;
        ready.nSocketID_User2 = 99;
        return ready;
    }

    void setMedals(int n) {
        money->UseMedal(money->medal());
        money->AddMedal(n);
    }
    void openLobby() {
        h.runtime().scenes().loadScene("Battle");
        h.frame(2);
    }
    BattleControlManager* lobby() { return BattleControlManager::Instance(); }
    bool until(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        return battletest::framesUntil(h, done, bound);
    }
    std::string topName() {
        auto* top = topPopup();
        return top ? top->name() : "";
    }
    bool dialogUp() { return !dialogText().empty(); }
    void tapBattle() { ASSERT_TRUE(h.click(find("Canvas/BattleButton"))); }
    // Taps the battle button and answers the medal question with Yes once it is asked.
    void requestUpToTheWait() {
        tapBattle();
        ASSERT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
        answer(true);
        ASSERT_TRUE(until([&] { return topName() == "Popup BattleWait(Clone)"; }));
    }
};

}  // namespace lobbytest
