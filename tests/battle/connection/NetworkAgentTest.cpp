// The connection agent against the scripted loopback server: its settings, the login-server
// road waited for in a task while frames go on, one record handed on per rendered frame, the
// two sender guards, the session reset at every new connection and every notice, and the
// battle-ready report that comes after the wait was left.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/connection/Network_Agent.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Task.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/testing/Harness.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/BattleTestServer.h"

using namespace battle;
using namespace battle::net;
using battletest::framesFor;
using battletest::framesUntil;
using engine::SceneObject;
using lexitest::BattleTestServer;

namespace {

// Every call the dispatcher makes, as "name" or "name:value".
struct CallRecorder : BattleLobbyReceiver, BattleMatchStateReceiver, BattleMatchSceneReceiver {
    // Holds the calls to all three receiver interfaces in one list, so a test that compares it
    // whole checks the order between lobby and match as well as what was called.
    std::vector<std::string> calls;
    void LoginSuccessAndMakeRoom() override { calls.push_back("LoginSuccessAndMakeRoom"); }
    void OnReceive_LoginFail() override { calls.push_back("LoginFail"); }
    void OnReceive_Version_Success() override { calls.push_back("Version_Success"); }
    void OnReceive_Version_Fail() override { calls.push_back("Version_Fail"); }
    void OnReceive_GameServerInfo(const ST_SERVER_INFO& info) override {
        calls.push_back("GameServerInfo:" + ConvertingData::GetText(info.szIP, true) + ":" + std::to_string(info.nPort));
    }
    void Success_RequestBattle() override { calls.push_back("Success_RequestBattle"); }
    void Fail_RequestBattle() override { calls.push_back("Fail_RequestBattle"); }
    void OnReceive_BattleReady() override { calls.push_back("BattleReady"); }
    void ConnectFail() override { calls.push_back("ConnectFail"); }
    void SetBattleInfo(const ST_BATTLE_READY& info) override {
        calls.push_back("SetBattleInfo:" + std::to_string(info.nSocketID_User2));
    }
    void SetBattleQuestion(const ST_BATTLE_QUESTION& q) override {
        calls.push_back("SetBattleQuestion:" + std::to_string(q.nQuestionNumber));
    }
    void ProcessAnswerAck(const ST_BATTLE_ANSWER_ACK& ack) override {
        calls.push_back("ProcessAnswerAck:" + std::to_string(ack.nShotByHP));
    }
    void ShowGameMessage(int type) override { calls.push_back("ShowGameMessage:" + std::to_string(type)); }
    void OnReceive_FixedAlphabet(const ST_BATTLE_FIXED_ALPHABET& f) override {
        calls.push_back("FixedAlphabet:" + std::to_string(f.nLength));
    }
    void OnReceive_SetBattleCount(int count) override { calls.push_back("BattleCount:" + std::to_string(count)); }
    void OnReceive_BattleQuestion() override { calls.push_back("BattleQuestion"); }
    void OnReceive_SetBattleTime(int second) override { calls.push_back("BattleTime:" + std::to_string(second)); }
    void OnReceive_Battle_Award(std::uint8_t victory) override {
        calls.push_back("Award:" + std::to_string(victory));
    }
};

using lexitest::rec;

// Runs one agent against one scripted server. The scene object holds the agent, so the pointer
// here is only borrowed, and the receiver lookups capture this fixture.
struct AgentTest : ::testing::Test {
    engine::testing::Harness h;
    BattleTestServer server;
    CallRecorder recorder;
    // Read again at every receiver lookup, so a test can close the lobby or the match at any
    // moment. A closed one gives the agent a null receiver.
    bool lobbyOpen = true;
    bool matchOpen = true;
    Network_Agent* agent = nullptr;

    void SetUp() override {
        // The queue is static and outlives a single test. Work left in it by an earlier test would
        // otherwise run in the first frames of this one.
        engine::MainThreadQueue::clear();
        agent = SceneObject::create("Network_Agent")->addComponent<Network_Agent>();
        engine::Settings settings;
        settings.set(Network_Agent::kSettingLoginHost, "127.0.0.1");
        settings.set(Network_Agent::kSettingLoginPort, std::to_string(server.port()));
        agent->ApplySettings(settings);
        // Set by hand because the settings above only cover the login server. Connect uses this
        // port, while Connect_LoginServer uses the login host and port.
        agent->m_nPort = server.port();
        // The agent gets lookups instead of fixed pointers. The match state lookup has no switch
        // and gives the recorder even while the lobby and the scene are closed.
        agent->SetReceivers({[this]() -> BattleLobbyReceiver* { return lobbyOpen ? &recorder : nullptr; },
                             [this]() -> BattleMatchStateReceiver* { return &recorder; },
                             [this]() -> BattleMatchSceneReceiver* { return matchOpen ? &recorder : nullptr; }});
    }
    void TearDown() override { engine::MainThreadQueue::clear(); }

    // A failed ASSERT in a helper leaves only the helper, so the calling test goes on after the
    // failure has been reported.
    void connectGame() {
        agent->Connect();
        ASSERT_TRUE(framesUntil(h, [&] { return agent->IsConnect(); }));
    }
    // Waits for at least n calls since the list was last cleared. It doesn't rule out further
    // ones, which is why the tests compare the whole list afterwards.
    void untilCalls(std::size_t n) { ASSERT_TRUE(framesUntil(h, [&] { return recorder.calls.size() >= n; })); }
    // Brings the agent to the logged-in state and empties the list again, so that the
    // LoginSuccessAndMakeRoom call of this setup doesn't count in the test that follows.
    void loggedIn(int socketId = 77) {
        auto answer = rec<ST_LOGIN_RESULT>(SC_LOGIN);
        answer.nSocketID = socketId;
        // The answer has to be scripted before the login goes out, or the server would have
        // nothing to reply with.
        server.on(CS_LOGIN, {BattleTestServer::record(answer)});
        connectGame();
        agent->LoginWithSettings();
        untilCalls(1);
        recorder.calls.clear();
    }
};

}  // namespace

TEST_F(AgentTest, HostPortCredentialsAndTheLocalSwitchComeFromSettings) {
    struct Case {
        std::string host, port, local, user, password;
        int expectPort;
        bool expectLocal;
        std::string expectUser, expectPassword;
    };
    // An unusable port gives 2999: 70000 is above 65535 and "29x" is not all digits. With no local
    // switch, an empty host means local and a named host means not local; "on" and "off" override
    // that either way. User and password fall back separately, so setting one leaves the default
    // for the other.
    const Case cases[] = {
        {"", "", "", "", "", 2999, true, "lexius", "lexius"},
        {"battle.example.test", "", "", "", "", 2999, false, "lexius", "lexius"},
        {"battle.example.test", "4000", "on", "neo-fighter", "s3cret-pass", 4000, true, "neo-fighter", "s3cret-pass"},
        {"", "70000", "off", "", "only-a-password", 2999, false, "lexius", "only-a-password"},
        {"", "29x", "", "only-a-user", "", 2999, true, "only-a-user", "lexius"},
    };
    int connection = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host + "|" + c.port + "|" + c.local);
        engine::Settings settings;
        settings.set(Network_Agent::kSettingLoginHost, c.host);
        settings.set(Network_Agent::kSettingLoginPort, c.port);
        settings.set(Network_Agent::kSettingLocalServer, c.local);
        settings.set(Network_Agent::kSettingUser, c.user);
        settings.set(Network_Agent::kSettingPassword, c.password);
        agent->ApplySettings(settings);
        EXPECT_EQ(agent->m_Login_IPAddress, c.host);
        EXPECT_EQ(agent->m_nLoginPort, c.expectPort);
        EXPECT_EQ(agent->m_isUseLocalServerAgent, c.expectLocal);

        // The login the game server gets carries the configured name and password.
        agent->CloseSocket();
        // Each case logs in on a fresh connection. The login host of the case doesn't matter here,
        // since this connects to the game server and still reaches the loopback server.
        connectGame();
        ++connection;
        agent->LoginWithSettings();
        // The server counts over all its connections, so the third case waits for a count of 3.
        // Once it is reached, the last record received is the login of this case.
        ASSERT_TRUE(framesUntil(h, [&] { return server.countReceived(CS_LOGIN) == static_cast<std::size_t>(connection); }));
        const auto login = ConvertingData::RawDeserializeEx<ST_LOGIN>(server.received().back().record);
        ASSERT_TRUE(login);
        EXPECT_EQ(ConvertingData::GetText(login->szID, true), c.expectUser);
        EXPECT_EQ(ConvertingData::GetText(login->szPWD, true), c.expectPassword);
    }
    // Checked once after the loop, so that the lines logged for all five cases are searched for
    // the values of all the cases, the default name included.
    for (const auto& line : h.logTexts())
        for (const char* secret : {"s3cret-pass", "neo-fighter", "only-a-password", "only-a-user", "lexius"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(AgentTest, TheLoginServerRoadIsWaitedForInATaskWhileFramesGoOn) {
    ST_SERVER_INFO info = rec<ST_SERVER_INFO>(SC_GAME_SERVER_INFO);
    ConvertingData::SetText(info.szIP, "127.0.0.1");
    info.nPort = 3456;
    using S = BattleTestServer;
    // The answer is held back a little, so it comes in frames after the one that sent the version.
    server.on(CS_VERSION, {S::delay(std::chrono::milliseconds(30)), S::bare(SC_VERSION_SUCCESS)});
    server.on(CS_GAME_SERVER_INFO, {S::record(info)});

    int framesWhileWaiting = 0;
    bool connected = false;
    // The lambda captures nothing and takes pointers as parameters, because parameters are copied
    // into the coroutine frame while captures stay in the lambda object. The two locals must still
    // outlive the task.
    auto road = [](Network_Agent* a, int* frames, bool* ok) -> engine::Task {
        a->Connect_LoginServer();
        while (a->IsConnecting()) {
            ++*frames;
            // Gives control back until the next frame. Without it the loop would keep the main
            // thread and no frame could run during the connect.
            co_await engine::nextFrame();
        }
        *ok = a->IsConnect();
        // Runs in the same resume that sets the flag, so when the wait below sees the flag, the
        // version has already been handed to the agent.
        if (*ok) a->SendVersion(Network_Constants::NET_VERSION);
    };
    agent->startTask(road(agent, &framesWhileWaiting, &connected));
    ASSERT_TRUE(framesUntil(h, [&] { return connected; }));
    // One counted frame is enough: it shows that Connect_LoginServer returned while the connect
    // was still under way.
    EXPECT_GE(framesWhileWaiting, 1) << "the connect does not hold up the frame";

    untilCalls(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Version_Success"});
    agent->SendRequestGameServerInfo();
    untilCalls(2);
    EXPECT_EQ(recorder.calls.back(), "GameServerInfo:127.0.0.1:3456");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    // The version record is the id byte followed by the number 10 as four little-endian bytes. The
    // server info request is just its id byte.
    EXPECT_EQ(got[0].record, (std::vector<std::uint8_t>{CS_VERSION, 10, 0, 0, 0}));
    EXPECT_EQ(got[1].record, (std::vector<std::uint8_t>{CS_GAME_SERVER_INFO}));
}

TEST_F(AgentTest, AConnectWhoseLookupHangsEndsAtTheBoundWithFramesComing) {
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
    };
    // Shared with the resolver by value, because the lookup may still be waiting on the mutex and
    // the condition when the test function returns.
    auto gate = std::make_shared<Gate>();
    engine::TcpClient::Options options;
    // Far below the ten seconds framesUntil allows, so a bound that isn't kept shows up as a
    // failed wait.
    options.connectTimeoutMs = 300;
    // Stands for a lookup that hangs: it blocks its thread until the gate opens and then returns
    // an empty result.
    options.resolver = [gate](const std::string&) {
        std::unique_lock lock(gate->m);
        gate->cv.wait(lock, [&] { return gate->open; });
        return engine::TcpResolveResult{};
    };
    agent->SetTransportOptions(options);
    agent->m_Login_IPAddress = "battle.invalid";
    agent->Connect_LoginServer();
    int frames = 0;
    // The count goes up at each check, and a check is followed by a frame and a sleep of a
    // millisecond. Over 300 ms this gives many more than the five asked for below, unless the
    // connect blocks the main thread.
    ASSERT_TRUE(framesUntil(h, [&] {
        ++frames;
        return !agent->IsConnecting();
    }));
    EXPECT_GT(frames, 5);
    EXPECT_FALSE(agent->IsConnect());
    // Running out of time is told to the lobby like any other failed connect, and once only.
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"ConnectFail"});
    {
        // Lets the blocked lookup finish, as it would otherwise wait forever. The flag is changed
        // under the mutex so that the waiting thread can't miss it between its check and its
        // sleep.
        std::lock_guard lock(gate->m);
        gate->open = true;
    }
    gate->cv.notify_all();
}

TEST_F(AgentTest, OneRecordIsHandedOnPerRenderedFrameInArrivalOrder) {
    using S = BattleTestServer;
    auto count = rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT);
    count.nCount = 1;
    auto time = rec<ST_BATTLE_TIME>(SC_BATTLE_TIME);
    time.nSecond = 8;
    auto ack = rec<ST_BATTLE_ANSWER_ACK>(SC_BATTLE_ANSWER);
    ack.nShotByHP = 40;
    auto award = rec<ST_BATTLE_AWARD>(SC_BATTLE_AWARD);
    award.nVictory = 1;
    // All in one write, so they are queued together.
    std::vector<std::uint8_t> burst;
    for (const auto& step : {S::record(count), S::record(time), S::record(ack), S::record(award)})
        burst.insert(burst.end(), step.bytes.begin(), step.bytes.end());
    server.onConnect({S::bytes(burst)});
    connectGame();
    // GetRecvPacket takes the frame out of the queue, so this check uses up the count record
    // itself. That leaves three records for the agent.
    ASSERT_TRUE(framesUntil(h, [&] { return agent->packet()->base().GetRecvPacket().has_value() || !recorder.calls.empty(); }));
    // One frame was taken out above to see the burst had arrived; hand the rest on one by one.
    std::vector<std::size_t> perFrame;
    for (int i = 0; i < 4; ++i) {
        h.frame();
        perFrame.push_back(recorder.calls.size());
    }
    // Three records over four frames give 1, 2 and 3 calls, and the last frame finds the queue
    // empty and adds none.
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 2, 3, 3}));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"BattleTime:8", "ProcessAnswerAck:40", "Award:1"}));
}

TEST_F(AgentTest, RecordsForAPartNotOpenAreDroppedExceptTheMatchState) {
    matchOpen = false;
    lobbyOpen = false;
    using S = BattleTestServer;
    server.on(CS_MAKE_ROOM, {S::record(rec<ST_MAKE_ROOM_RESULT>(SC_MAKE_ROOM))});
    connectGame();
    // A room request has to come first, because a battle-ready record without one is ignored and
    // the check below would then see no call at all.
    agent->MakeRoom("room", 2, 1, 0, 1);
    // With the lobby closed the answer makes no call, so the cleared flag is the only sign that it
    // was handled. The guard must come off even when nobody is told.
    ASSERT_TRUE(framesUntil(h, [&] { return !agent->m_isSendMakeRoomPacket; }));
    auto ready = rec<ST_BATTLE_READY>(SC_BATTLE_READY);
    ready.nSocketID_User2 = 486486;
    // The count is for the closed scene and is dropped. The ready record goes two ways: its info
    // reaches the match state, while the BattleReady call for the closed lobby is dropped.
    server.push({S::record(rec<ST_BATTLE_COUNT>(SC_BATTLE_COUNT)), S::record(ready)});
    untilCalls(1);
    // Gives a wrongly delivered BattleCount or BattleReady the time to show up before the list is
    // compared.
    framesFor(h, std::chrono::milliseconds(30));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"SetBattleInfo:486486"});
}

TEST_F(AgentTest, LoginGoesOutOnceAndARepeatGoesStraightToTheRoom) {
    loggedIn(77);
    EXPECT_TRUE(agent->m_isLogin);
    EXPECT_EQ(agent->socketID(), 77);
    const auto login = server.received().back();
    ASSERT_EQ(login.id, CS_LOGIN);
    EXPECT_EQ(ConvertingData::GetText(ConvertingData::RawDeserializeEx<ST_LOGIN>(login.record)->szID, true), "lexius");

    // No frame runs between this call and the check below, so the lobby must be told inside the
    // call and not through an answer from the server.
    agent->LoginWithSettings();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"LoginSuccessAndMakeRoom"}) << "at once";
    framesFor(h, std::chrono::milliseconds(30));
    EXPECT_EQ(server.countReceived(CS_LOGIN), 1u);
}

TEST_F(AgentTest, ARefusedLoginLeavesTheStateAndTellsTheLobby) {
    auto refused = rec<ST_LOGIN_RESULT>(SC_LOGIN);
    refused.nErrorCode = Network_Constants::ERROR_USER_ID_DUPLICATE;
    // A refused answer still carries a socket id. It must not be taken over, so the agent has to
    // keep -1.
    refused.nSocketID = 5;
    server.on(CS_LOGIN, {BattleTestServer::record(refused)});
    connectGame();
    agent->LoginWithSettings();
    untilCalls(1);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"LoginFail"});
    EXPECT_FALSE(agent->m_isLogin);
    EXPECT_EQ(agent->socketID(), -1);
}

TEST_F(AgentTest, ASecondRoomRequestWaitsForTheAnswerToTheFirst) {
    // Goes through a granted and a refused request, since either answer must let the next request
    // out.
    for (const std::uint8_t code : {std::uint8_t{0}, std::uint8_t{5}}) {
        SCOPED_TRACE("answer code " + std::to_string(code));
        recorder.calls.clear();
        auto answer = rec<ST_MAKE_ROOM_RESULT>(SC_MAKE_ROOM);
        answer.nErrorCode = code;
        // The delay keeps the first request unanswered while the second is made. With an instant
        // answer the guard might already be off.
        server.on(CS_MAKE_ROOM, {BattleTestServer::delay(std::chrono::milliseconds(50)), BattleTestServer::record(answer)});
        if (!agent->IsConnect()) connectGame();
        // The count runs on over both rounds. Each round sends the first and third request and
        // holds back the second, so this is 0 in the first round and 2 in the second.
        const auto before = server.countReceived(CS_MAKE_ROOM);
        agent->MakeRoom("room", 2, 1, 100, 3);
        agent->MakeRoom("room", 2, 1, 100, 3);
        untilCalls(1);
        EXPECT_EQ(recorder.calls, std::vector<std::string>{code == 0 ? "Success_RequestBattle" : "Fail_RequestBattle"});
        EXPECT_EQ(server.countReceived(CS_MAKE_ROOM), before + 1);
        agent->MakeRoom("room", 2, 1, 100, 3);
        ASSERT_TRUE(framesUntil(h, [&] { return server.countReceived(CS_MAKE_ROOM) == before + 2; }));
        // Waits for the last answer too, so that it can't land in the next round's list or leave
        // its first request blocked.
        untilCalls(2);
    }
    const auto room = ConvertingData::RawDeserializeEx<ST_MAKE_ROOM>(server.received().back().record);
    ASSERT_TRUE(room);
    // The values are the fourth and fifth arguments of MakeRoom, so swapping the two on the way
    // into the record would show here.
    EXPECT_EQ(room->nStageIndex, 100);
    EXPECT_EQ(room->nCharacterType, 3);
    EXPECT_EQ(ConvertingData::GetText(room->szTitle, true), "room");
}

TEST_F(AgentTest, ADisconnectNoticeResetsTheSessionButNotTheBattleOrServerChoice) {
    server.on(CS_MAKE_ROOM, {});  // no answer: the request stays outstanding
    loggedIn(12);
    agent->MakeRoom("room", 2, 1, 0, 1);
    // Battle flag and server choice are set away from what a reset would leave, so the checks
    // below can tell that the disconnect didn't touch them.
    agent->setInGame(true);
    agent->setNetState(NetworkState::GameServer);
    ASSERT_TRUE(agent->m_isSendMakeRoomPacket);
    server.push({BattleTestServer::close()});
    ASSERT_TRUE(framesUntil(h, [&] { return !agent->IsConnect(); }));
    EXPECT_EQ(agent->socketID(), -1);
    EXPECT_FALSE(agent->m_isLogin);
    EXPECT_FALSE(agent->m_isSendMakeRoomPacket) << "else no room request goes out again this run";
    EXPECT_TRUE(agent->isInGame());
    EXPECT_EQ(agent->netState(), NetworkState::GameServer);
    // The next battle request logs in again on a new connection.
    recorder.calls.clear();
    connectGame();
    agent->LoginWithSettings();
    untilCalls(1);
    // One login came from the setup and one from here. If the login state had survived the
    // disconnect, the agent would have gone straight to the room and the count would stay at 1.
    EXPECT_EQ(server.countReceived(CS_LOGIN), 2u);
}

TEST_F(AgentTest, ABattleReadyAfterTheWaitWasLeftStartsNoBattle) {
    server.on(CS_MAKE_ROOM, {BattleTestServer::record(rec<ST_MAKE_ROOM_RESULT>(SC_MAKE_ROOM))});
    connectGame();
    agent->MakeRoom("room", 2, 1, 0, 1);
    untilCalls(1);
    // Leaving the room ends the wait for a battle, although the server had already granted the
    // request.
    agent->ExitRoom();
    server.push({BattleTestServer::record(rec<ST_BATTLE_READY>(SC_BATTLE_READY))});
    // An ignored record makes no call, so the log line is what shows that it has arrived and been
    // handled.
    ASSERT_TRUE(framesUntil(h, [&] { return h.logged("SC_BATTLE_READY with no room request waiting; ignored"); }));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Success_RequestBattle"});

    agent->MakeRoom("room", 2, 1, 0, 1);
    untilCalls(2);
    server.push({BattleTestServer::record(rec<ST_BATTLE_READY>(SC_BATTLE_READY))});
    // The list was not cleared, so four means two granted requests and the two calls of the
    // accepted ready record. The match state gets its info before the lobby hears of the battle.
    untilCalls(4);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Success_RequestBattle", "Success_RequestBattle",
                                                        "SetBattleInfo:0", "BattleReady"}));
}

TEST_F(AgentTest, TheMatchRecordsReachTheirReceivers) {
    using S = BattleTestServer;
    auto notice = rec<ST_NOTICE>(SC_NOTICE);
    notice.nNoticeType = 2;
    auto fixed = rec<ST_BATTLE_FIXED_ALPHABET>(SC_BATTLE_FIXED_ALPHABET);
    fixed.nLength = 9;
    auto question = rec<ST_BATTLE_QUESTION>(SC_BATTLE_QUESTION);
    question.nQuestionNumber = 4;
    auto test = rec<ST_TEST_DATA>(SC_TEST_DATA);
    test.nNumber = 41;
    auto exitRoom = S::bare(SC_EXIT_ROOM);
    // A short login answer (5 bytes) is no record; an unknown id is ignored.
    const std::uint8_t shortLogin[5] = {SC_LOGIN, 0, 1, 0, 0};
    const std::uint8_t unknown[2] = {SC_CHAT, 1};
    server.onConnect({S::record(notice), S::record(fixed), S::record(question),
                      S::bytes(*BuildFrame(SC_LOGIN, shortLogin, 5)), S::bytes(*BuildFrame(SC_CHAT, unknown, 2)),
                      S::record(test), exitRoom});
    // Set before connecting, because the server starts its script as soon as the connection is
    // there. The exit-room record at the end clears it, which marks that all the earlier records
    // have been handled.
    agent->setInGame(true);
    connectGame();
    ASSERT_TRUE(framesUntil(h, [&] { return !agent->isInGame(); }));
    // The question makes two calls, one to the match state with the data and one to the scene. The
    // short login, the unknown id and the test data make none.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ShowGameMessage:2", "FixedAlphabet:9", "SetBattleQuestion:4",
                                                        "BattleQuestion"}));
    // The agent keeps the received number plus one, so 41 becomes 42.
    EXPECT_EQ(agent->m_nTestNumber, 42);
    EXPECT_FALSE(agent->m_isLogin);
}

TEST_F(AgentTest, TheAnswerCarriesTheCurrentQuestionNumber) {
    connectGame();
    // The agent asks this hook for the number when it sends an answer, so the caller passes only
    // the word.
    agent->currentQuestionNumber = [] { return 7; };
    agent->BattleAnswer("apple");
    agent->BattleReady();
    ASSERT_TRUE(framesUntil(h, [&] { return server.received().size() == 2; }));
    const auto answer = ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER>(server.received()[0].record);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->nQuestionNumber, 7);
    EXPECT_EQ(ConvertingData::GetText(answer->szAnswer, true), "apple");
    EXPECT_EQ(server.received()[1].record, std::vector<std::uint8_t>{CS_BATTLE_READY});
}

TEST_F(AgentTest, ALaterCopyNeitherRegistersNorDispatches) {
    auto* copy = SceneObject::create("Network_Agent copy")->addComponent<Network_Agent>();
    EXPECT_EQ(Network_Agent::Instance(), agent);
    EXPECT_EQ(copy->packet(), nullptr);
    // The copy has no packet layer, so connecting must do nothing at all instead of using the null
    // packet.
    copy->Connect();
    EXPECT_FALSE(copy->IsConnect());
    EXPECT_FALSE(copy->IsConnecting());
}
