// The message framework's server component in the headless runtime: its object list, client
// kinds chosen at run time, connect notices, and its timer thread at exit and destruction.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "battle/netmsg/NetServer.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "tests/support/LoopbackTcp.h"

using namespace battle::netmsg;
using engine::SceneObject;

namespace {

// A client kind that is not the TCP client: it is added but never connects.
class IdleClient : public NetClient {
public:
    void OnUpdate() override {}
    bool IsConnected() const override { return false; }
    std::int32_t Connect(NetSession*, std::int32_t) override {
        // Counting the calls lets ClientKinds show that the server attached this client without
        // asking it to connect.
        ++connects;
        return 0;
    }
    void Cleanup() override {}
    void SendNetMessageImmediately(NetMessageObject&) override {}
    int connects = 0;
};

// Derives from the component base but not from NetClient, so it can be added to an object and
// still cannot serve as the server's client.
class NotAClient : public engine::Component {};

// Records the notices of one session. The callbacks capture the address of this object, so it must
// stay where it is after watch() and be alive whenever the session raises a notice.
struct Notices {
    std::vector<int> connects;
    int disconnects = 0;
    void watch(NetSession& session) {
        session.EventConnect = [this](std::int32_t code) { connects.push_back(code); };
        session.EventDisconnect = [this] { ++disconnects; };
    }
};

// Polls for up to 1000 rounds of 5 ms, about five seconds, and stops early once cond holds. The
// final call evaluates cond once more, so it must be repeatable without side effects.
template <class F>
bool eventually(F cond) {
    for (int i = 0; i < 1000 && !cond(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return cond();
}

struct NetServerTest : ::testing::Test {
    engine::testing::Harness harness;
    // Runs before the harness member is destroyed, so the server list is emptied while the runtime
    // still exists.
    void TearDown() override {
        NetServer::OnePoint("");  // empties the list for the next test
    }
};

}  // namespace

TEST_F(NetServerTest, InstanceIsOneServerUntilItsObjectGoes) {
    NetServer* first = NetServer::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NetServer::Instance(), first);
    EXPECT_EQ(NetServer::InstanceObject()->name(), "[Undefined Server]");
    NetServer::InstanceObject()->destroyImmediate();
    EXPECT_EQ(NetServer::InstanceObject(), nullptr);
    // The new pointer is not compared with the first one, because a new server may be given the
    // address that was just freed. The fresh default name is checked instead.
    NetServer* second = NetServer::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(NetServer::InstanceObject()->name(), "[Undefined Server]");
}

TEST_F(NetServerTest, OnePointKeepsTheNamedServerAndSilencesTheOthers) {
    lexitest::LoopbackListener listener;
    NetServer* a = NetServer::createNewNotManagedNetServer("a");
    NetServer* b = NetServer::createNewNotManagedNetServer("b");
    // OnePoint destroys this server, after which the raw pointer a must not be followed. The
    // handle turns null instead and can still be asked.
    const engine::Handle<SceneObject> aObject = a->sceneObject();
    Notices notices;
    NetSession sessionA("127.0.0.1", listener.port(), false);
    notices.watch(sessionA);
    a->Connect(NetClientKind::tcp(), "a", &sessionA);
    auto peer = listener.accept();
    ASSERT_TRUE(peer);
    // Establishes that the session really was connected. Without this, the checks for a dead
    // session and a closed peer below could pass on a link that never existed.
    ASSERT_EQ(a->LocalSession(), &sessionA);
    ASSERT_TRUE(sessionA.Alive());

    EXPECT_EQ(NetServer::OnePoint("b"), b);
    EXPECT_EQ(NetServer::InstanceObject(), b->sceneObject());
    EXPECT_EQ(notices.disconnects, 0) << "the others' sessions are not told";
    EXPECT_FALSE(sessionA.Alive()) << "but they are disconnected";
    EXPECT_EQ(sessionA.Server(), nullptr);
    EXPECT_TRUE(peer->closedByOther());
    EXPECT_EQ(aObject.get(), nullptr);

    // The unknown name matches neither b nor c, so that call drops both. That is why asking for b
    // right afterwards finds nothing.
    NetServer::createNewNotManagedNetServer("c");
    EXPECT_EQ(NetServer::OnePoint("nobody"), nullptr);
    EXPECT_EQ(NetServer::OnePoint("b"), nullptr) << "the list was emptied";
}

TEST_F(NetServerTest, ClientKinds) {
    NetServer* server = NetServer::createNewNotManagedNetServer("kinds");
    NetSession session("127.0.0.1", 1, false);
    Notices notices;
    notices.watch(session);

    server->Connect(NetClientKind::of<IdleClient>("IdleClient"), "idle", &session);
    // Connect renames the server's object to its second argument, here from "kinds" to "idle".
    EXPECT_EQ(server->sceneObject()->name(), "idle");
    auto* idle = dynamic_cast<IdleClient*>(server->netClient());
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->connects, 0) << "only the TCP kind connects";
    EXPECT_TRUE(notices.connects.empty());
    EXPECT_EQ(server->LocalSession(), nullptr);
    ASSERT_NE(server->GetClientType(), nullptr);
    EXPECT_EQ(server->GetClientType()->name, "IdleClient");

    // The failed call does not leave the earlier client in place: the idle client is gone when the
    // exception arrives, and the server has none at all.
    EXPECT_THROW(server->Connect(NetClientKind::of<NotAClient>("NotAClient"), "odd", &session), NetMessageError);
    EXPECT_EQ(server->netClient(), nullptr);
    server->SendNetMessage(NetMessageObject{});  // without a client: nothing
    server->Pause();
}

TEST_F(NetServerTest, ConnectNoticesAndTheLocalSession) {
    NetServer* server = NetServer::createNewNotManagedNetServer("tcp");
    // Nothing listens on this port, so the attempt fails. The session gets code 2 and still
    // becomes the local session, though it is not alive.
    NetSession dead("127.0.0.1", lexitest::closedLoopbackPort(), false);
    Notices notices;
    notices.watch(dead);
    server->Connect(NetClientKind::tcp(), "tcp", &dead);
    EXPECT_EQ(notices.connects, std::vector<int>{2});
    EXPECT_EQ(server->LocalSession(), &dead);
    EXPECT_FALSE(dead.Alive());

    lexitest::LoopbackListener listener;
    NetSession live("127.0.0.1", listener.port(), false);
    Notices liveNotices;
    liveNotices.watch(live);
    // The same server connects again after the failure. A separate Notices keeps the 0 for success
    // apart from the 2 recorded before.
    server->Connect(NetClientKind::tcp(), "tcp", &live);
    auto peer = listener.accept();
    EXPECT_EQ(liveNotices.connects, std::vector<int>{0});
    EXPECT_TRUE(live.Alive());
    EXPECT_EQ(live.Server(), server);
    EXPECT_TRUE(server->IsConnected());

    // An explicit Disconnect does tell the session, unlike OnePoint, application exit and
    // DestoryAll in the other tests. It also clears the local session and stops the timer.
    server->Disconnect(&live);
    EXPECT_EQ(liveNotices.disconnects, 1);
    EXPECT_FALSE(live.Alive());
    EXPECT_EQ(server->LocalSession(), nullptr);
    EXPECT_FALSE(server->timer().isWorking());
}

TEST_F(NetServerTest, ExitAndDestructionStopTheTimerAndTellNoSession) {
    NetServer* server = NetServer::createNewNotManagedNetServer("exit");
    harness.frame();
    // The timer thread comes up on its own schedule, so its start is polled for and not expected
    // right after the frame.
    ASSERT_TRUE(eventually([&] { return server->timer().isThreadRunning(); }));
    lexitest::LoopbackListener listener;
    NetSession session("127.0.0.1", listener.port(), false);
    Notices notices;
    notices.watch(session);
    server->Connect(NetClientKind::tcp(), "exit", &session);
    auto peer = listener.accept();
    ASSERT_TRUE(server->IsConnected());

    // The results are checked with no frame in between, so the server has to handle the exit event
    // before performEvent returns.
    EventManager::Instance()->performEvent(std::make_shared<Event_CommonEvent>(EVENT_SYSTEM::EVENT_APPLICATION_EXIT));
    EXPECT_FALSE(server->timer().isWorking());
    EXPECT_FALSE(server->IsConnected());
    EXPECT_EQ(notices.disconnects, 0);

    // A server still connected when everything is destroyed: its link goes with its client, and
    // no session is told.
    NetServer* other = NetServer::createNewNotManagedNetServer("other");
    harness.frame();
    ASSERT_TRUE(eventually([&] { return other->timer().isThreadRunning(); }));
    Notices otherNotices;
    NetSession otherSession("127.0.0.1", listener.port(), false);
    otherNotices.watch(otherSession);
    other->Connect(NetClientKind::tcp(), "other", &otherSession);
    auto otherPeer = listener.accept();
    ASSERT_TRUE(otherPeer);
    ASSERT_TRUE(other->IsConnected());
    // Taken while both servers exist. After DestoryAll the raw pointers must not be used, and the
    // handles show that the objects are gone.
    const engine::Handle<SceneObject> exitObject = server->sceneObject(), otherObject = other->sceneObject();

    NetServer::DestoryAll();  // joins each timer thread before the server goes
    harness.frame();
    EXPECT_EQ(exitObject.get(), nullptr);
    EXPECT_EQ(otherObject.get(), nullptr);
    EXPECT_TRUE(otherPeer->closedByOther());
    EXPECT_EQ(otherNotices.disconnects, 0);
    EXPECT_EQ(notices.disconnects, 0);
}
