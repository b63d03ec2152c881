// The TCP client against a listener on 127.0.0.1: events arrive only through the main-thread
// queue, a connection that was shut down or replaced reports nothing, connects are bounded
// even when the name lookup hangs, and a flooding peer is read no faster than it is taken.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TcpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "tests/support/LoopbackTcp.h"

using engine::MainThreadQueue;
using engine::TcpClient;
using engine::TcpEvents;
using lexitest::LoopbackListener;

namespace {

// What the events of one connection did, as seen on the main thread.
struct Recorder {
    // Counts the calls instead of setting a flag, so a connection reported twice shows as 2.
    int connected = 0;
    std::vector<std::string> connectFailures;
    std::vector<std::string> closes;
    // Bytes from successive onReceived calls, joined. TCP keeps no message borders, so tests wait
    // for a total length rather than a number of calls.
    std::string received;
    std::thread::id eventThread;

    // The callbacks capture this recorder's address, so it has to stay in place and alive while
    // the queue may still be dispatched. The fields have no lock, which relies on the events
    // running on the thread that pumps the queue.
    TcpEvents events() {
        TcpEvents e;
        e.onConnected = [this] {
            eventThread = std::this_thread::get_id();
            ++connected;
        };
        e.onConnectFailed = [this](const std::string& error) { connectFailures.push_back(error); };
        // The bytes are copied during the call, so nothing here depends on how long the buffer
        // stays valid afterwards.
        e.onReceived = [this](const std::uint8_t* data, std::size_t size) {
            received.append(reinterpret_cast<const char*>(data), size);
        };
        e.onClosed = [this](const std::string& reason, bool) { closes.push_back(reason); };
        return e;
    }
};

// Runs the main-thread queue until `done` holds; the bound only keeps a broken build from
// hanging the suite.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the clock and before any dispatch, so one that already holds
    // returns true without running a single event. A condition that is constantly false turns the
    // call into "pump for this long", which tests use to give unwanted late events a chance to
    // show up.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        MainThreadQueue::dispatch();
        // Yields to the network threads between rounds; a bare loop would burn a core while
        // waiting for them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A lookup that answers only when the test lets it (or never, within the test).
struct HeldResolver {
    // State shared between the test and a lookup in progress. The mutex guards `open`; the two
    // counters are atomic because the test reads them without the lock.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        std::atomic<int> calls{0};
        std::atomic<int> finished{0};
    };
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

    // The closure copies the shared pointer, not `this`, so a lookup still waiting keeps the gate
    // alive even if this HeldResolver is gone.
    engine::TcpResolver resolver() const {
        auto g = gate;
        return [g](const std::string&) {
            // Counted before the wait, so calls 1 with finished 0 means the lookup is stuck
            // inside.
            ++g->calls;
            std::unique_lock lock(g->m);
            // The predicate covers spurious wakeups as well as a release that came before the wait
            // began.
            g->cv.wait(lock, [&] { return g->open; });
            // Counted before the answer is returned, so a test that sees 1 here can't conclude
            // that the caller has dealt with the answer yet.
            ++g->finished;
            engine::TcpResolveResult r;
            r.addresses.push_back(htonl(INADDR_LOOPBACK));
            return r;
        };
    }
    void release() const {
        {
            // Setting the flag under the mutex closes the gap between a waiter's check of `open`
            // and its going to sleep; otherwise the notification could fall in between and be
            // lost.
            std::lock_guard lock(gate->m);
            gate->open = true;
        }
        gate->cv.notify_all();
    }
};

// The queue is static and therefore shared by the tests. Closures left over from one test may
// point at its dead recorder, so the queue is emptied on both sides.
struct TcpClientTest : ::testing::Test {
    void SetUp() override { MainThreadQueue::clear(); }
    void TearDown() override { MainThreadQueue::clear(); }
};

}  // namespace

TEST_F(TcpClientTest, ConnectsSendsAndReceivesWithEventsOnTheMainThread) {
    LoopbackListener server;
    ASSERT_TRUE(server.ok());
    TcpClient client;
    Recorder rec;
    client.connect("127.0.0.1", server.port(), rec.events());
    EXPECT_EQ(client.state(), TcpClient::State::Connecting);
    auto peer = server.accept();
    ASSERT_TRUE(peer);
    // The listener has already accepted, yet nothing has pumped the queue, so the count must still
    // be 0.
    EXPECT_EQ(rec.connected, 0) << "events wait for the main thread";
    ASSERT_TRUE(pumpUntil([&] { return rec.connected == 1; }));
    EXPECT_EQ(rec.eventThread, std::this_thread::get_id());
    EXPECT_EQ(client.state(), TcpClient::State::Connected);

    ASSERT_TRUE(client.send({'p', 'i', 'n', 'g'}));
    ASSERT_TRUE(client.send({'!'}));
    // Five bytes are the four of "ping" plus the "!", so both sends are checked as one stream.
    auto got = peer->receive(5);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(got->begin(), got->end()), "ping!") << "sends leave in call order";

    ASSERT_TRUE(peer->send("hello world"));
    ASSERT_TRUE(pumpUntil([&] { return rec.received.size() == 11; }));
    EXPECT_EQ(rec.received, "hello world");
    EXPECT_TRUE(rec.closes.empty());
}

TEST_F(TcpClientTest, AHostNameGoesThroughTheSystemLookup) {
    LoopbackListener server;
    TcpClient client;
    Recorder rec;
    client.connect("localhost", server.port(), rec.events());
    auto peer = server.accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(pumpUntil([&] { return rec.connected == 1; }));
}

TEST_F(TcpClientTest, PeerCloseAndResetEachEndTheConnectionOnceWithoutSigpipe) {
    for (const bool withReset : {false, true}) {
        SCOPED_TRACE(withReset ? "reset" : "orderly close");
        LoopbackListener server;
        TcpClient client;
        Recorder rec;
        client.connect("127.0.0.1", server.port(), rec.events());
        auto peer = server.accept();
        ASSERT_TRUE(peer);
        ASSERT_TRUE(pumpUntil([&] { return rec.connected == 1; }));
        if (withReset)
            peer->reset();
        else
            peer->close();
        // Writes into a connection the peer has dropped: a SIGPIPE would end the test binary.
        for (int i = 0; i < 20; ++i) {
            client.send(std::vector<std::uint8_t>(512, 7));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(pumpUntil([&] { return !rec.closes.empty(); }));
        // Keeps pumping for another 50 ms so that a second close report, if there were one, would
        // be counted below.
        pumpUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(rec.closes.size(), 1u);
        if (!withReset) {
            EXPECT_EQ(rec.closes.front(), "") << "an orderly close has no failure text";
        }
        EXPECT_EQ(client.state(), TcpClient::State::Idle);
        EXPECT_FALSE(client.send({1})) << "nothing is queued on an ended connection";
    }
}

TEST_F(TcpClientTest, ARefusedOrMalformedConnectReportsAFailure) {
    struct Case {
        std::string host;
        int port;
    };
    // A port with no listener, two ports outside 1 to 65535, and an empty host. Cut to 16 bits,
    // 70000 would become 4464, a valid port, so the range has to be checked before any narrowing.
    const Case cases[] = {{"127.0.0.1", lexitest::closedLoopbackPort()}, {"127.0.0.1", 0}, {"127.0.0.1", 70000},
                          {"", 3030}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host + ":" + std::to_string(c.port));
        TcpClient client;
        Recorder rec;
        client.connect(c.host, c.port, rec.events());
        ASSERT_TRUE(pumpUntil([&] { return !rec.connectFailures.empty(); }));
        EXPECT_EQ(rec.connected, 0);
        EXPECT_FALSE(rec.connectFailures.front().empty());
        EXPECT_EQ(client.state(), TcpClient::State::Idle);
    }
}

TEST_F(TcpClientTest, ALookupStillBusyAtTheBoundIsAbandonedAndItsLateAnswerIgnored) {
    LoopbackListener server;
    HeldResolver held;
    TcpClient::Options options;
    options.connectTimeoutMs = 200;
    options.resolver = held.resolver();
    Recorder rec;
    {
        // The inner scope destroys the client while its lookup is still blocked, so the destructor
        // must not wait for the resolver.
        TcpClient client(options);
        // The held resolver ignores the name and would answer with loopback. Together with the
        // listener's real port, a late answer that was acted on would show up as an accepted
        // connection.
        client.connect("battle.invalid", server.port(), rec.events());
        ASSERT_TRUE(pumpUntil([&] { return !rec.connectFailures.empty(); }));
        EXPECT_EQ(rec.connectFailures.front(), "name lookup timed out");
        EXPECT_EQ(held.gate->calls.load(), 1);
        EXPECT_EQ(held.gate->finished.load(), 0) << "the lookup itself is still stuck";
    }
    // The client is gone; the lookup answers late into state that only it still holds.
    held.release();
    ASSERT_TRUE(pumpUntil([&] { return held.gate->finished.load() == 1; }));
    EXPECT_FALSE(server.accept(std::chrono::milliseconds(100))) << "a late answer connects nothing";
    pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(rec.connected, 0);
    EXPECT_EQ(rec.connectFailures.size(), 1u);
}

TEST_F(TcpClientTest, AConnectThatHangsEndsAtTheBound) {
    // A listener that never accepts, its queue filled: the next connect gets no answer.
    LoopbackListener server(0);
    // Held by pointer because the callbacks capture each recorder's address, which must not change
    // when the vector grows.
    std::vector<std::unique_ptr<TcpClient>> fillers;
    std::vector<std::unique_ptr<Recorder>> fillerRecs;
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(std::make_unique<TcpClient>());
        fillerRecs.push_back(std::make_unique<Recorder>());
        fillers.back()->connect("127.0.0.1", server.port(), fillerRecs.back()->events());
        auto& r = *fillerRecs.back();
        // The result is ignored: once the queue is full a filler is expected not to connect, and
        // it then costs 200 ms, at most 800 ms for the four.
        pumpUntil([&] { return r.connected > 0; }, std::chrono::milliseconds(200));
    }
    TcpClient::Options options;
    options.connectTimeoutMs = 300;
    TcpClient client(options);
    Recorder rec;
    client.connect("127.0.0.1", server.port(), rec.events());
    // Either outcome ends the wait, since how many connections fit in a full queue depends on the
    // kernel.
    ASSERT_TRUE(pumpUntil([&] { return !rec.connectFailures.empty() || rec.connected > 0; }));
    if (rec.connected > 0) GTEST_SKIP() << "this kernel accepted past a full queue";
    EXPECT_EQ(rec.connectFailures.front(), "connect timed out");
}

TEST_F(TcpClientTest, EventsOfAShutDownOrReplacedConnectionAreDropped) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "replaced by a new connect" : "shut down");
        LoopbackListener first;
        LoopbackListener second;
        TcpClient client;
        Recorder old;
        client.connect("127.0.0.1", first.port(), old.events());
        auto peer = first.accept();
        ASSERT_TRUE(peer);
        ASSERT_TRUE(pumpUntil([&] { return old.connected == 1; }));

        // Bytes and the close are already on their way to the main thread...
        ASSERT_TRUE(peer->send("stale"));
        peer->close();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits by sleeping, not with pumpUntil, which would deliver the very events that must
        // still be queued. Two entries are expected: the bytes and the close.
        while (MainThreadQueue::pending() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(MainThreadQueue::pending(), 2u);

        // ...when the connection is given up.
        Recorder fresh;
        if (replace)
            client.connect("127.0.0.1", second.port(), fresh.events());
        else
            client.shutdown();
        // Waiting for the new connection's event also runs the older entries queued ahead of it;
        // after a shutdown one explicit dispatch does that.
        if (replace) {
            auto peer2 = second.accept();
            ASSERT_TRUE(peer2);
            ASSERT_TRUE(pumpUntil([&] { return fresh.connected == 1; }));
        } else {
            MainThreadQueue::dispatch();
        }
        EXPECT_EQ(old.received, "");
        EXPECT_TRUE(old.closes.empty());
        EXPECT_TRUE(fresh.closes.empty());
        EXPECT_EQ(fresh.received, "");
    }
}

TEST_F(TcpClientTest, AFloodingPeerIsReadOnlyAsFastAsTheMainThreadTakesIt) {
    LoopbackListener server;
    TcpClient::Options options;
    options.maxUndeliveredBytes = 8 * 1024;
    TcpClient client(options);
    Recorder rec;
    client.connect("127.0.0.1", server.port(), rec.events());
    auto peer = server.accept();
    ASSERT_TRUE(peer);
    ASSERT_TRUE(pumpUntil([&] { return rec.connected == 1; }));

    constexpr std::size_t total = 512 * 1024;
    // Sends from its own thread, because 512 KiB is 64 times the client's limit and a blocking
    // send could stall until the main thread starts to take data.
    std::thread writer([&] { peer->send(std::vector<std::uint8_t>(total, 'x')); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Each waiting closure carries at most one read (4 KiB); the bound stops the reader.
    EXPECT_LE(MainThreadQueue::pending(), 8u * 1024 / 4096 + 1);
    // Pumping must set the paused reader going again; a reader that stopped for good at the limit
    // would never reach the total.
    ASSERT_TRUE(pumpUntil([&] { return rec.received.size() == total; }));
    writer.join();
}
