// The connect both TCP sockets share, on loopback: it ends when the peer answers or refuses, at
// its deadline when the peer stays silent, and at once when cancelled from another thread; a
// closed TcpStream tries no further address.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/SocketConnect.h"
#include "engine/net/TcpStream.h"
#include "tests/support/LoopbackTcp.h"

using engine::net_detail::ConnectCancel;
using engine::net_detail::connectBefore;
using engine::net_detail::kConnectCancelled;
using lexitest::LoopbackListener;
using namespace std::chrono_literals;

namespace {

// The result is in network byte order, as sockaddr_in wants it. Text that is not an IPv4 address
// leaves the zeroed value, 0.0.0.0.
std::uint32_t address(const char* dotted) {
    in_addr a{};
    ::inet_pton(AF_INET, dotted, &a);
    return a.s_addr;
}

// Turns a wait into a point in time, counted from the call, so call it right where the connect
// begins.
std::chrono::steady_clock::time_point in(std::chrono::milliseconds ms) { return std::chrono::steady_clock::now() + ms; }

// A listener that never accepts, its queue filled: a further connect gets no answer.
struct SilentListener {
    LoopbackListener server{0};
    std::vector<int> fillers;
    bool silent = false;

    // The kernel completes connects to a listening socket by itself until its queue is full, even
    // if nobody accepts. Each success is kept open to hold its place, and the first connect to
    // time out proves the queue full. If eight tries bring no timeout, `silent` stays false and
    // the tests skip.
    SilentListener() {
        for (int i = 0; i < 8 && !silent; ++i) {
            ConnectCancel never;
            std::string error;
            const int fd = connectBefore(address("127.0.0.1"), server.port(), in(200ms), never, error);
            if (fd >= 0) fillers.push_back(fd);
            // Only a timeout counts: a refusal or another error would not show a peer that stays
            // silent.
            silent = fd < 0 && error == "connect timed out";
        }
    }
    ~SilentListener() {
        for (int fd : fillers) ::close(fd);
    }
};

// A listening socket on `dotted`:`port`, or -1.
int listenOn(const char* dotted, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = address(dotted);
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    // Not every system has loopback addresses besides 127.0.0.1. The bind then fails, and the -1
    // lets the test skip.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(SocketConnect, EndsWhenAnsweredOrRefusedAtItsDeadlineOrWhenCancelled) {
    SilentListener silent;
    if (!silent.silent) GTEST_SKIP() << "this kernel accepted past a full queue";
    LoopbackListener open;
    const int closedPort = lexitest::closedLoopbackPort();

    enum class Peer { Open, Closed, Silent };
    enum class Cancel { No, Before, During };
    struct Case {
        const char* name;
        Peer peer;
        std::chrono::milliseconds deadline;
        Cancel cancel;
        std::string outcome;
    } cases[] = {
        {"a listener answers", Peer::Open, 5s, Cancel::No, "connected"},
        {"a closed port refuses", Peer::Closed, 5s, Cancel::No, "refused"},
        {"a silent peer: the deadline ends it", Peer::Silent, 200ms, Cancel::No, "connect timed out"},
        // Far deadlines: only the cancel can end these in time.
        {"cancelled while it waits", Peer::Silent, 60s, Cancel::During, "cancelled"},
        {"cancelled before it began", Peer::Open, 60s, Cancel::Before, "cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int port = c.peer == Peer::Open ? open.port() : c.peer == Peer::Closed ? closedPort : silent.server.port();
        ConnectCancel cancel;
        ASSERT_TRUE(cancel.usable());
        // The open peer would answer at once, so "cancelled" here shows that a cancel made before
        // the connect is kept and wins.
        if (c.cancel == Cancel::Before) cancel.cancel();
        // The thread starts in every case and returns at once unless the cancel comes during the
        // connect, so the join below needs no condition. That join must stay inside the loop body,
        // as the thread uses this round's `cancel`.
        std::thread canceller([&] {
            if (c.cancel != Cancel::During) return;
            // Gives the connect time to begin waiting. Should it start later still, the outcome is
            // the same, as in the case cancelled beforehand.
            std::this_thread::sleep_for(100ms);
            cancel.cancel();
        });
        std::string error;
        const int fd = connectBefore(address("127.0.0.1"), port, in(c.deadline), cancel, error);
        canceller.join();
        if (fd >= 0) ::close(fd);
        // A result of zero or more is a connected socket, which the caller has to close. Among the
        // negative ones a cancel has its own value and a timeout is told by its text; whatever is
        // left counts as "refused" and must give a reason.
        const std::string outcome = fd >= 0                    ? "connected"
                                    : fd == kConnectCancelled  ? "cancelled"
                                    : error == "connect timed out" ? error
                                                               : "refused";
        EXPECT_EQ(outcome, c.outcome) << error;
        if (outcome == "refused") {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(SocketConnect, AClosedStreamEndsItsConnectAndTriesNoFurtherAddress) {
    SilentListener silent;
    if (!silent.silent) GTEST_SKIP() << "this kernel accepted past a full queue";
    // The second address, on the same port, would answer at once.
    const int second = listenOn("127.0.0.2", silent.server.port());
    if (second < 0) GTEST_SKIP() << "no second loopback address";

    // A promise cannot be copied, so the callback shares it. Sharing also keeps it alive if the
    // callback runs after a failed ASSERT has left the test.
    auto done = std::make_shared<std::promise<std::string>>();
    auto finished = done->get_future();
    engine::TcpStream stream;
    // The limit of 60 seconds lies beyond the 30 waited below, so only the close can end this
    // connect in time.
    stream.beginConnect({address("127.0.0.1"), address("127.0.0.2")}, silent.server.port(), 60'000,
                        [done](const std::string& error) { done->set_value(error); });
    // Lets the connect settle on the silent first address before the stream is closed.
    std::this_thread::sleep_for(100ms);
    stream.close();
    // The bound only keeps a broken build from hanging the suite.
    ASSERT_EQ(finished.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(finished.get(), "connect cancelled");
    EXPECT_FALSE(stream.connected());
    pollfd p{second, POLLIN, 0};
    // A listening socket becomes readable when a connection waits to be accepted. Zero means none
    // came, and the 200 ms leave time for a late attempt.
    EXPECT_EQ(::poll(&p, 1, 200), 0) << "a connect reached the second address after the close";
    ::close(second);
}

}  // namespace
