// A quit signal must end whatever the main thread is waiting in, so that the frame loop gets
// to run the normal quit: a blocking system call returns, a blocking HTTP request gives up.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/ProcessSignals.h"
#include "engine/net/HttpClient.h"

namespace {

// Installs the game's signal set-up for one test and puts the test runner's back afterwards.
class ProcessSignals : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) ::sigaction(kSignals[i], nullptr, &m_saved[i]);
        engine::installProcessSignals();
        engine::clearQuitSignal();
    }
    void TearDown() override {
        m_stop = true;
        if (m_sender.joinable()) m_sender.join();
        for (int i = 0; i < 4; ++i) ::sigaction(kSignals[i], &m_saved[i], nullptr);
        engine::clearQuitSignal();
    }
    // Sends `signal` to the calling thread every 50 ms until the test ends: whichever one lands
    // while the thread is blocked must end the wait. After some seconds in vain, `release` ends
    // the wait another way, so that a fault fails the test instead of hanging it.
    void keepSignalling(int signal, std::function<void()> release = {}) {
        const pthread_t target = ::pthread_self();
        m_sender = std::thread([this, target, signal, release] {
            for (int i = 0; !m_stop; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ::pthread_kill(target, signal);
                if (i == 100 && release) release();
            }
        });
    }

    static constexpr int kSignals[4] = {SIGINT, SIGTERM, SIGPIPE, SIGXFSZ};
    struct sigaction m_saved[4] {};
    std::atomic<bool> m_stop{false};
    std::thread m_sender;
};

TEST_F(ProcessSignals, AQuitSignalEndsABlockingSystemCall) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::clearQuitSignal();
        // Opening a FIFO for reading blocks until a writer comes, which here is never.
        const std::filesystem::path fifo =
            std::filesystem::temp_directory_path() / ("lexidash-fifo-" + std::to_string(::getpid()));
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        int writer = -1;
        keepSignalling(signal, [&] { writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); });
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        const int openErrno = errno;
        m_stop = true;
        m_sender.join();
        m_stop = false;
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(openErrno, EINTR);
        EXPECT_TRUE(engine::quitSignalled());
        if (fd >= 0) ::close(fd);
        if (writer >= 0) ::close(writer);
        std::filesystem::remove(fifo);
    }
}

TEST_F(ProcessSignals, AQuitSignalEndsABlockingHttpRequest) {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
    // A server that takes the connection and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    engine::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/voice";
    request.totalTimeoutMs = 8000;
    keepSignalling(SIGTERM);
    const engine::HttpResponse response = engine::HttpClient::post(request);
    EXPECT_TRUE(engine::quitSignalled());
    EXPECT_EQ(response.error, "cancelled: the game is quitting");
    EXPECT_FALSE(response.ok());
    ::close(listener);
}

}  // namespace
