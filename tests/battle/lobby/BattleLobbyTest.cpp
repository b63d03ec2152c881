// The battle lobby against the scripted loopback server: the medal check, the login server's
// road once a run, the pause with the login socket closed, the medal spent only at the
// battle-ready report, refusals and their dialogs, a server that accepts and never answers, a
// cancelled wait that charges nothing, a hanging connect with frames going on, one request at a
// time, and local mode.

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "battle/lobby/LobbyPopups.h"
#include "engine/input/KeyCode.h"
#include "tests/battle/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;
using S = BattleTestServer;

// Each test sets the medals and the server's script first, then opens the lobby, taps the battle
// button and runs frames until a dialog, popup or scene shows how the request ended. The script
// decides the outcome: scriptWholeRoad gives every step a good answer, and a test then replaces
// one of them, so the replacement has to come second. The medal count and the server's record of
// what it received are the evidence that nothing was charged or sent too early. Agent, server and
// lobby state carry over inside a test, so tests that loop over cases either rely on the session
// left behind or reset it.
struct BattleLobby : LobbyFixture {
    // Frames until the lobby's request has come to rest.
    bool idle() {
        return until([&] { return lobby() && lobby()->request() == BattleControlManager::Request::Idle; });
    }
};

// A resolver that answers only when the test ends: a lookup that hangs.
struct HangingResolver {
    // The gate is shared rather than a plain member: each resolver function holds its own
    // reference, so the mutex and condition variable stay alive for a lookup that is still
    // returning after this object is gone.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
    };
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    engine::TcpResolver resolver() {
        return [g = gate](const std::string&) {
            std::unique_lock lock(g->m);
            // The predicate covers spurious wake-ups and also a lookup that starts after the gate
            // was opened, which then returns at once instead of waiting for a notification that
            // has already passed.
            g->cv.wait(lock, [&] { return g->open; });
            return engine::TcpResolveResult{};
        };
    }
    // Without this the thread in the lookup would wait forever. The flag is set under the mutex so
    // that a waiter cannot check it, find it closed and then miss the notification. As a local of
    // the test, the object is destroyed before the fixture, so the lookup is released while the
    // agent still exists.
    ~HangingResolver() {
        {
            std::lock_guard lock(gate->m);
            gate->open = true;
        }
        gate->cv.notify_all();
    }
};

TEST_F(BattleLobby, NoMedalOffersTheShopAndSendsNothing) {
    setMedals(0);
    // The server is ready to answer everything, so the zero connections below come from the medal
    // check and not from a missing script.
    scriptWholeRoad();
    openLobby();
    tapBattle();
    EXPECT_EQ(dialogText(), table->GetString("STR_NOMEDAL_GOSHOP"));
    EXPECT_TRUE(h.logged("process no medal"));
    // A connection begun by the tap would need a moment to reach the server, so frames run for a
    // while before the count is read.
    battletest::framesFor(h, std::chrono::milliseconds(100));
    EXPECT_EQ(server.connections(), 0);
    answer(true);
    h.frame();
    EXPECT_EQ(activeScene(), "Shop");
}

TEST_F(BattleLobby, TheWholeRoadSpendsTheMedalOnlyWhenTheBattleIsReady) {
    setMedals(1);
    // The login answer gives the player socket id 77, and the ready report pushed later names the
    // same id as its first user.
    scriptWholeRoad(77);
    // Stage indexes count from zero while the button counts from one, so index 3 shows as "STAGE
    // 4" and still travels as 3 in the room request. It is set before the scene opens because the
    // lobby takes its stage from there.
    progress->m_nNowStageIndex = 3;
    openLobby();
    EXPECT_EQ(text("Canvas/StageButton"), "STAGE 4");
    tapBattle();

    // The game server's address arrives; the login socket is closed and the game server is
    // connected only 0.25 s later.
    ASSERT_TRUE(until([&] { return agent->m_netState == NetworkState::GameServer; }));
    const double infoAt = engine::Time::time();
    EXPECT_FALSE(agent->IsConnect());
    ASSERT_TRUE(until([&] { return agent->IsConnecting() || agent->IsConnect(); }));
    // The small allowance absorbs floating-point rounding. The upper bound leaves 0.05 s, about
    // three frames at 64 a second, for the frame on which the delay is noticed.
    EXPECT_GE(engine::Time::time() - infoAt, BattleControlManager::kGameServerDelay - 1e-6);
    EXPECT_LT(engine::Time::time() - infoAt, BattleControlManager::kGameServerDelay + 0.05);

    ASSERT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
    // The scripted game-server address is the loopback server itself, so both connections land on
    // the same listener: the first as login server, the second as game server.
    EXPECT_EQ(server.connections(), 2);
    EXPECT_EQ(money->medal(), 1);
    answer(true);
    ASSERT_TRUE(until([&] { return topName() == "Popup BattleWait(Clone)"; }));
    h.frame();
    // Yes has been answered and the room requested, yet the medal is still there; it goes only
    // once the ready report below has been handled.
    EXPECT_EQ(money->medal(), 1);
    EXPECT_EQ(topPopup()->getComponent<GameModelBattleWait>()->m_textDesc.get()->text(),
              table->GetString("STR_BATTLE_WAIT"));

    const auto got = server.received();
    // The size is asserted, not just expected, because the lines below index into the list. The
    // order matters as well: version and address on connection 1, then login and room on
    // connection 2.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].record, (std::vector<std::uint8_t>{CS_VERSION, 10, 0, 0, 0}));
    EXPECT_EQ(got[0].connection, 1);
    EXPECT_EQ(got[1].id, CS_GAME_SERVER_INFO);
    EXPECT_EQ(got[2].id, CS_LOGIN);
    EXPECT_EQ(got[2].connection, 2);
    ASSERT_EQ(got[3].id, CS_MAKE_ROOM);
    const auto room = ConvertingData::RawDeserializeEx<ST_MAKE_ROOM>(got[3].record);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->nMaxUserCount, 2);
    EXPECT_EQ(room->nLevelIndex, static_cast<int>(LevelType::Basic));
    EXPECT_EQ(room->nStageIndex, 3);
    EXPECT_EQ(room->nCharacterType, 0);

    // The server sends this on its own, not as the answer to a request, just as an opponent may
    // turn up at any time during the wait.
    server.push({S::record(readyFor(77))});
    ASSERT_TRUE(until([&] { return activeScene() == "MainBattle"; }));
    EXPECT_EQ(money->medal(), 0);
    EXPECT_TRUE(agent->m_isInGame);
    EXPECT_EQ(match.count("SetBattleInfo"), 1u);
    h.frame(2);
    // The wait popup closed with the scene change and, a battle having begun, left no room.
    EXPECT_EQ(server.countReceived(CS_EXIT_ROOM), 0u);

    // Back in the lobby: the last battle's stage, and the next request goes straight to the
    // game server that is still connected and logged in.
    setMedals(1);
    openLobby();
    EXPECT_EQ(text("Canvas/StageButton"), "STAGE 4");
    EXPECT_FALSE(agent->m_isInGame);
    requestUpToTheWait();
    EXPECT_EQ(server.countReceived(CS_VERSION), 1u);
    EXPECT_EQ(server.countReceived(CS_LOGIN), 1u);
    EXPECT_EQ(server.countReceived(CS_MAKE_ROOM), 2u);
    EXPECT_EQ(server.connections(), 2);
}

// Every case runs the same steps and ends with the medal kept, the lobby still open and the
// request at rest; only the scripted answer and the expected dialog differ.
TEST_F(BattleLobby, RefusalsShowTheirDialogAndChargeNothing) {
    enum class Refusal { Version, Login, Room, CloseAtLogin, BackKeyOnTheMedalQuestion };
    struct Case {
        const char* name;
        Refusal refusal;
        std::string dialog;
    };
    const Case cases[] = {
        {"version", Refusal::Version, table->GetString("STR_NET_VERSION_FAIL")},
        {"login", Refusal::Login, table->GetString("STR_SERVER_CONNECT_FAIL")},
        {"closed instead of a login answer", Refusal::CloseAtLogin, table->GetString("STR_SERVER_CONNECT_FAIL")},
        {"room", Refusal::Room, "Cancel Battle..."},
        {"the back key on the medal question", Refusal::BackKeyOnTheMedalQuestion, ""},
    };
    // In this order each case meets the session the one before left: still at the login
    // server after the version refusal, logged out after the login refusal and the close.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full script is laid down again for each case so that the refusal of the case before
        // does not linger. The switch below then replaces a single answer, so it must come after.
        scriptWholeRoad();
        switch (c.refusal) {
            case Refusal::Version:
                server.on(CS_VERSION, {S::bare(SC_VERSION_FAIL)});
                break;
            case Refusal::Login: {
                auto login = rec<ST_LOGIN_RESULT>(SC_LOGIN);
                login.nErrorCode = 1;
                server.on(CS_LOGIN, {S::record(login)});
                break;
            }
            case Refusal::Room: {
                auto room = rec<ST_MAKE_ROOM_RESULT>(SC_MAKE_ROOM);
                room.nErrorCode = 3;
                server.on(CS_MAKE_ROOM, {S::record(room)});
                break;
            }
            case Refusal::CloseAtLogin:
                server.on(CS_LOGIN, {S::close()});
                break;
            case Refusal::BackKeyOnTheMedalQuestion:
                break;
        }
        setMedals(1);
        openLobby();
        tapBattle();
        if (c.refusal == Refusal::BackKeyOnTheMedalQuestion) {
            // Earlier cases have sent logins of their own, so the check is against this count and
            // not against zero.
            const auto loginsBefore = server.countReceived(CS_LOGIN);
            ASSERT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
            // The key stays down for one frame so that the press is seen before the release.
            h.pressKey(engine::KeyCode::Escape);
            h.frame();
            h.releaseKey(engine::KeyCode::Escape);
            ASSERT_TRUE(until([&] { return popups().empty(); }));
            EXPECT_TRUE(idle());
            EXPECT_EQ(server.countReceived(CS_LOGIN), loginsBefore);
            // The button works again once the tap delay after a popup has passed.
            h.frame(30);
            tapBattle();
            EXPECT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
            // Had the back key closed the question without ending the request, the second tap
            // would be turned away with this message.
            EXPECT_FALSE(h.logged("battle request already under way"));
            WindowManager::Instance()->PopAll();
            h.frame(2);
            continue;
        }
        // The version refusal comes before the medal question, so there is nothing to answer. The
        // other refusals answer requests that are sent only after Yes.
        if (c.refusal != Refusal::Version) {
            ASSERT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
            answer(true);
        }
        ASSERT_TRUE(until([&] { return dialogText() == c.dialog; })) << dialogText() << " request " << int(lobby()->request()) << " connected " << agent->IsConnect();
        EXPECT_TRUE(idle());
        // Exactly one popup: the wait popup must not stay behind under the dialog, nor may a
        // single failure raise two dialogs.
        EXPECT_EQ(popups().size(), 1u);
        EXPECT_EQ(money->medal(), 1);
        EXPECT_EQ(activeScene(), "Battle");
        WindowManager::Instance()->PopAll();
        h.frame(2);
    }
}

// The cases cover silence at each of the four requests, and bytes that arrive without ever making
// up an answer. All of them must end in the same dialog after the same time.
TEST_F(BattleLobby, AServerThatNeverAnswersEndsInTheDialogAtTheDeadlineAndTheNextTapAsksAgain) {
    // A frame that says 4096 bytes and brings 200.
    std::vector<std::uint8_t> longHeader(200, 0);
    // The length is read lowest byte first, so 0x10 in the second byte means 16 * 256 = 4096. With
    // only 200 bytes sent, the frame is never complete.
    longHeader[1] = 0x10;
    // A whole frame too short to hold a record.
    const std::vector<std::uint8_t> recordless = {7, 0, 0, 0, SC_VERSION_SUCCESS, 0xFF, 0xFF};
    // A real answer, of which one case sends only the first five bytes, so that the receiver is
    // left holding a frame it cannot finish.
    const auto versionOk = S::bare(SC_VERSION_SUCCESS).bytes;
    struct Case {
        const char* name;
        std::uint8_t silentAt;  // the request the server leaves unanswered
        S::Script instead;      // what it sends in place of the answer
    };
    const Case cases[] = {
        {"the version never answered", CS_VERSION, {}},
        {"half a frame, then silence", CS_VERSION, {S::bytes({versionOk.begin(), versionOk.begin() + 5})}},
        {"a frame header of 4096 and 200 bytes", CS_VERSION, {S::bytes(longHeader)}},
        {"record-less frames forever", CS_VERSION, {S::flood(recordless, std::chrono::milliseconds(5))}},
        {"the server address never answered", CS_GAME_SERVER_INFO, {}},
        {"the login never answered", CS_LOGIN, {}},
        {"the room never answered", CS_MAKE_ROOM, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a run afresh: no connection, the login server first.
        agent->CloseSocket();
        // A case that got as far as the game server leaves the state there, and the next tap would
        // then skip the version and address requests that the case may be about.
        agent->m_netState = NetworkState::LoginServer;
        scriptWholeRoad();
        server.on(c.silentAt, c.instead);
        setMedals(1);
        openLobby();
        tapBattle();
        if (c.silentAt == CS_LOGIN || c.silentAt == CS_MAKE_ROOM) {
            ASSERT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
            answer(true);
        }
        ASSERT_TRUE(until([&] { return server.countReceived(c.silentAt) > 0; }));
        const double askedAt = engine::Time::realtimeSinceStartup();
        // The bound is raised from the usual ten seconds so that the lobby's own deadline ends the
        // wait and not the test's.
        ASSERT_TRUE(until([&] { return dialogUp(); }, std::chrono::seconds(120)));
        const double waited = engine::Time::realtimeSinceStartup() - askedAt;
        EXPECT_EQ(dialogText(), table->GetString("STR_SERVER_CONNECT_FAIL"));
        // The same window holds for the flood, which delivers a frame every 5 ms: traffic that
        // carries no record must not push the deadline back.
        EXPECT_GE(waited, BattleControlManager::kAnswerDeadline - 0.5);
        EXPECT_LE(waited, BattleControlManager::kAnswerDeadline + 0.5);
        EXPECT_TRUE(idle());
        EXPECT_FALSE(agent->IsConnect()) << "the silent connection is closed";
        EXPECT_EQ(money->medal(), 1);
        EXPECT_EQ(activeScene(), "Battle");

        // The next tap, with the server now answering, gets as far as the medal question.
        WindowManager::Instance()->PopAll();
        scriptWholeRoad();
        h.frame(30);
        // The log is emptied so that the check below speaks of this tap alone.
        h.clearLog();
        tapBattle();
        EXPECT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
        EXPECT_FALSE(h.logged("battle request already under way"));
        WindowManager::Instance()->PopAll();
        h.frame(2);
    }
}

TEST_F(BattleLobby, DecliningTheMedalQuestionStaysConnectedAndSendsNothingMore) {
    setMedals(1);
    scriptWholeRoad();
    openLobby();
    tapBattle();
    ASSERT_TRUE(until([&] { return dialogText() == table->GetString("STR_USEMEDAL_CHALLENGE"); }));
    answer(false);
    // A login sent in spite of the No would need time to arrive, so frames run before the count is
    // read. The connection staying open is what lets a later tap go on from here.
    battletest::framesFor(h, std::chrono::milliseconds(100));
    EXPECT_TRUE(agent->IsConnect());
    EXPECT_EQ(server.countReceived(CS_LOGIN), 0u);
    EXPECT_EQ(lobby()->request(), BattleControlManager::Request::Idle);
}

// Leaving the room and the server's ready report can cross on the way. The lobby must drop a
// report that no request is waiting for, or the user would pay for a battle already given up.
TEST_F(BattleLobby, ACancelledWaitLeavesTheRoomAndALateReadyChargesNothing) {
    setMedals(1);
    scriptWholeRoad(77);
    openLobby();
    requestUpToTheWait();
    ASSERT_TRUE(h.click(topPopup()->find("Close")));
    ASSERT_TRUE(until([&] { return server.countReceived(CS_EXIT_ROOM) == 1u; }));
    EXPECT_EQ(lobby()->request(), BattleControlManager::Request::Idle);
    EXPECT_TRUE(h.logged("call GameModelBattleWait ondestroy"));

    // The report was already on its way when the user left.
    server.push({S::record(readyFor(77))});
    ASSERT_TRUE(until([&] { return h.logged("SC_BATTLE_READY with no room request waiting; ignored"); }));
    h.frame(5);
    EXPECT_EQ(money->medal(), 1);
    EXPECT_EQ(activeScene(), "Battle");
    EXPECT_FALSE(agent->m_isInGame);
    EXPECT_EQ(match.count("SetBattleInfo"), 0u);
    // Still one: the late report must not make the lobby leave the room a second time.
    EXPECT_EQ(server.countReceived(CS_EXIT_ROOM), 1u);

    // The next request waits again, and its report starts the battle.
    requestUpToTheWait();
    // The same report that was ignored above now counts, because a room request is waiting, and it
    // takes the one medal the cancelled wait left untouched.
    server.push({S::record(readyFor(77))});
    ASSERT_TRUE(until([&] { return activeScene() == "MainBattle"; }));
    EXPECT_EQ(money->medal(), 0);
}

TEST_F(BattleLobby, AHangingConnectKeepsFramesComingAndEndsInTheDialog) {
    HangingResolver hanging;
    engine::TcpClient::Options options;
    // The lookup itself never returns during the test, so this 300 ms limit is what ends the
    // attempt.
    options.connectTimeoutMs = 300;
    options.resolver = hanging.resolver();
    agent->SetTransportOptions(options);
    // A host name and not an address, so that connecting needs a lookup and reaches the hanging
    // resolver. The .invalid ending is reserved and belongs to no real host.
    agent->m_Login_IPAddress = "battle.invalid";
    setMedals(1);
    openLobby();
    tapBattle();
    ASSERT_EQ(lobby()->request(), BattleControlManager::Request::Connecting);

    // A second tap while the first request is under way does nothing.
    tapBattle();
    EXPECT_TRUE(h.logged("battle request already under way"));
    EXPECT_TRUE(popups().empty());

    const auto frameBefore = engine::Time::frameCount();
    ASSERT_TRUE(until([&] { return dialogUp(); }));
    // A lookup done on the main thread would hold up the loop and the frame count would hardly
    // move before the dialog.
    EXPECT_GT(engine::Time::frameCount() - frameBefore, 5u);
    EXPECT_EQ(dialogText(), table->GetString("STR_SERVER_CONNECT_FAIL"));
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_EQ(lobby()->request(), BattleControlManager::Request::Idle);
}

TEST_F(BattleLobby, AConnectThatFindsNoListenerEndsInTheDialogOrInLocalMode) {
    for (bool localSwitch : {false, true}) {
        SCOPED_TRACE(localSwitch ? "local switch on" : "local switch off");
        int closedPort = 0;
        {
            // The listener is given a free port and lets go of it at the end of this block, which
            // leaves a port number with nobody listening on it.
            lexitest::LoopbackListener gone;
            closedPort = gone.port();
        }
        useServer(localSwitch);
        // Set after useServer, because applying the settings writes the login port too.
        agent->m_nLoginPort = closedPort;
        setMedals(1);
        openLobby();
        tapBattle();
        ASSERT_TRUE(until([&] { return dialogUp(); }));
        if (!localSwitch) {
            EXPECT_EQ(dialogText(), table->GetString("STR_SERVER_CONNECT_FAIL"));
            EXPECT_FALSE(agent->m_isNowLocalServerAgent);
        } else {
            // With the switch on, the failed connect is not reported. The agent turns to the local
            // server and counts as being at the game server, so the first dialog is already the
            // medal question.
            EXPECT_EQ(dialogText(), table->GetString("STR_USEMEDAL_CHALLENGE"));
            EXPECT_TRUE(agent->m_isNowLocalServerAgent);
            EXPECT_EQ(agent->m_netState, NetworkState::GameServer);
        }
        WindowManager::Instance()->PopAll();
        h.frame(2);
    }
}

TEST_F(BattleLobby, WithNoServerTheRunPlaysAgainstTheComputerAndACancelStopsIt) {
    useNoServer();
    ASSERT_TRUE(agent->m_isUseLocalServerAgent);
    setMedals(1);
    openLobby();
    requestUpToTheWait();
    EXPECT_TRUE(agent->m_isNowLocalServerAgent);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(local->state(), LocalServerAgent::StateLocalServer::battle_wait);
    EXPECT_EQ(local->m_localRoomInfo.nStageIndex, 0);
    // The agent reports a connection although the loopback server saw none, so the lobby can
    // follow the same steps in local mode.
    EXPECT_TRUE(agent->IsConnect());

    ASSERT_TRUE(h.click(topPopup()->find("Close")));
    h.frame();
    EXPECT_EQ(local->state(), LocalServerAgent::StateLocalServer::none);
    // 64 * 12 = 768 frames are twelve seconds at 64 frames a second, time in which a search that
    // had not been stopped could still find an opponent and charge the medal.
    h.frame(64 * 12);
    EXPECT_EQ(money->medal(), 1);
    EXPECT_EQ(activeScene(), "Battle");
    EXPECT_EQ(match.count("SetBattleInfo"), 0u);

    // Once found, the opponent costs the medal and the match begins.
    requestUpToTheWait();
    ASSERT_TRUE(until([&] { return activeScene() == "MainBattle"; }, std::chrono::seconds(30)));
    EXPECT_EQ(money->medal(), 0);
    EXPECT_EQ(match.ready.nSocketID_User1, agent->m_nSocketID);
    EXPECT_GT(agent->m_nSocketID, 0);
    EXPECT_EQ(match.ready.nSocketID_User2, LocalServerAgent::kAISocketID);
}

TEST_F(BattleLobby, TheStageOfTheRequestIsTheStageShownAllStagesIncluded) {
    useNoServer();
    setMedals(1);
    // The "ALL" button is open only when no stage is locked, so the first section of each stage is
    // unlocked before the popup builds its buttons.
    for (int stage = 0; stage <= progress->m_nMaxStageIndex; ++stage) setLock(stage, 0, false);
    openLobby();
    ASSERT_TRUE(h.click(find("Canvas/StageButton")));
    h.frame();
    ASSERT_EQ(topName(), "Popup SelectStage Battle(Clone)");
    auto* popup = GameModelSelectStageBattle::Instance();
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* holder = popup->m_goParentStageButton.get();
    // "ALL" is added after the stages, so it is the holder's last child whatever their number.
    engine::SceneObject* all = holder->child(holder->childCount() - 1);
    ASSERT_EQ(all->getComponent<StageBattleButton>()->m_nStageIndex, 100);
    ASSERT_TRUE(h.click(all->find("Active")));
    h.frame();
    EXPECT_EQ(lobby()->m_nStageIndex, 100);
    EXPECT_EQ(text("Canvas/StageButton"), "ALL");
    requestUpToTheWait();
    // Index 100 stands for all stages and has to reach the room as it is, not clamped to the
    // highest stage.
    EXPECT_EQ(local->m_localRoomInfo.nStageIndex, 100);
}

}  // namespace
