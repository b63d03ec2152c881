// The desktop reachability verifier against a loopback HTTP server: the expected answer
// verifies, another answer is a mismatch (a captive portal), no answer is offline and an
// address that cannot be asked is an error. The answer reaches the status only in a frame.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Reachability.h"
#include "engine/testing/Harness.h"

using engine::HttpReachabilityOptions;
using engine::HttpReachabilityVerifier;
using engine::ReachabilityStatus;
using engine::testing::Harness;

namespace {

// Answers every connection with one fixed response until stopped.
class LoopbackServer {
public:
    // The socket is bound and listening, and its port known, before the constructor returns. url()
    // can be used at once, and a client that connects before the thread reaches accept waits in
    // the backlog.
    explicit LoopbackServer(std::string response) : m_response(std::move(response)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so several servers can run side by side;
        // getsockname then reads which one it was.
        addr.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                // Connections are handled one after another. accept blocks until a client comes or
                // the destructor shuts the socket down, which makes it return a negative value and
                // ends the loop.
                int client = ::accept(m_fd, nullptr, nullptr);
                if (client < 0) break;
                char buffer[2048];
                (void)::recv(client, buffer, sizeof buffer, 0);
                ++m_served;  // before the answer, so a test that has the answer sees the count
                (void)::send(client, m_response.data(), m_response.size(), MSG_NOSIGNAL);
                ::close(client);
            }
        });
    }
    ~LoopbackServer() {
        // The order matters: the flag is set first, then the shutdown wakes an accept that is
        // still waiting, and the join comes last. Without the wake-up the join could wait forever.
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    // The server ignores the request, so the path has no influence on the answer.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/generate_204"; }
    int served() const { return m_served; }

private:
    std::string m_response;
    int m_fd = -1;
    int m_port = 0;
    // Both atomics are shared between the server thread and the test's thread.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_served{0};
    std::thread m_thread;
};

// A port nothing listens on: bound, then closed.
int closedPort() {
    // The socket is bound but does not listen, so a connection to the port is refused quickly and
    // the case need not wait for a time-out.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Frames until the verifier leaves pending (the check is bounded by its time-outs).
ReachabilityStatus settle(Harness& h, const HttpReachabilityVerifier& v) {
    // Frames are needed because the answer is delivered through the main-thread queue. 2000 rounds
    // of 5 ms allow at least 10 s, well above the 2 s time-out the tests set. After that the
    // pending status is returned, so a stuck check fails the test and does not hang it.
    for (int i = 0; i < 2000 && v.status() == ReachabilityStatus::PendingVerification; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        h.frame();
    }
    return v.status();
}

const char* k204 = "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
const char* k200 = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\n<html></html>";

}  // namespace

TEST(HttpReachability, StatusFollowsWhatTheAddressAnswers) {
    Harness h;
    engine::MainThreadQueue::clear();
    LoopbackServer ok(k204), portal(k200);
    // Mismatch needs a complete answer with another status, Offline an address where nobody
    // answers, and Error an address that an HTTP request cannot be made for.
    struct Case {
        const char* name;
        std::string url;
        ReachabilityStatus expected;
    } cases[] = {
        {"expected answer", ok.url(), ReachabilityStatus::NetVerified},
        {"another answer", portal.url(), ReachabilityStatus::Mismatch},
        {"no answer", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", ReachabilityStatus::Offline},
        {"not http", "ftp://127.0.0.1/", ReachabilityStatus::Error},
        {"not an address", "", ReachabilityStatus::Error},
    };
    for (const auto& c : cases) {
        // The check starts with construction, so no further call is needed before settling. Each
        // case gets a verifier of its own and begins as pending.
        HttpReachabilityVerifier v(HttpReachabilityOptions{.url = c.url, .expectedStatus = 204, .timeoutMs = 2000});
        EXPECT_EQ(settle(h, v), c.expected) << c.name;
    }
}

TEST(HttpReachability, TheAnswerArrivesOnlyInAFrameAndARecheckAsksAgain) {
    Harness h;
    engine::MainThreadQueue::clear();
    LoopbackServer ok(k204);
    HttpReachabilityVerifier v(HttpReachabilityOptions{.url = ok.url(), .expectedStatus = 204, .timeoutMs = 2000});
    while (ok.served() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The server counts a request before it answers, so this wait gives the answer time to arrive.
    // Without it the status could still be pending only because the client had nothing yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(v.status(), ReachabilityStatus::PendingVerification) << "no frame has run yet";
    ASSERT_EQ(settle(h, v), ReachabilityStatus::NetVerified);

    // The status falls back to pending at once and a new request goes out; the count of 2 below
    // shows that the old answer was not reused.
    v.setPendingVerification();
    EXPECT_EQ(v.status(), ReachabilityStatus::PendingVerification);
    EXPECT_EQ(settle(h, v), ReachabilityStatus::NetVerified);
    EXPECT_EQ(ok.served(), 2);
}

TEST(HttpReachability, AVerifierDestroyedMidCheckLeavesNothingBehind) {
    // The server lives outside the block so that it can still answer after the verifier and its
    // harness are destroyed.
    LoopbackServer ok(k204);
    {
        Harness h;
        engine::MainThreadQueue::clear();
        HttpReachabilityVerifier v(HttpReachabilityOptions{.url = ok.url(), .expectedStatus = 204, .timeoutMs = 2000});
    }
    // The queue outlasts the first harness, so frames of a second one run whatever the check
    // posted late. The test passes if that does not touch the destroyed verifier.
    Harness next;
    next.frame(2);  // the late answer finds its verifier gone
    SUCCEED();
}

TEST(FakeReachabilityScript, ReadsFollowTheScriptAndTheLastStays) {
    engine::FakeReachability fake;
    EXPECT_EQ(fake.status(), ReachabilityStatus::PendingVerification);
    // Each read takes one step of the script and the last step repeats. Asking for a recheck drops
    // the scripted status, returns to pending and is counted.
    fake.script({ReachabilityStatus::Offline, ReachabilityStatus::NetVerified});
    EXPECT_EQ(fake.status(), ReachabilityStatus::Offline);
    EXPECT_EQ(fake.status(), ReachabilityStatus::NetVerified);
    EXPECT_EQ(fake.status(), ReachabilityStatus::NetVerified);
    fake.setPendingVerification();
    EXPECT_EQ(fake.status(), ReachabilityStatus::PendingVerification);
    EXPECT_EQ(fake.rechecks, 1);
}
