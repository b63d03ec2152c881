#pragma once
// A plain TCP listener on 127.0.0.1 for tests, and the accepted peer, both blocking with
// bounded waits. Never leaves the loopback interface.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lexitest {

class LoopbackPeer {
public:
    explicit LoopbackPeer(int fd) : m_fd(fd) {}
    ~LoopbackPeer() { close(); }
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    bool send(const std::vector<std::uint8_t>& bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool send(const std::string& text) { return send(std::vector<std::uint8_t>(text.begin(), text.end())); }

    // Exactly `count` bytes, or none when the peer closes or the wait runs out first.
    std::optional<std::vector<std::uint8_t>> receive(std::size_t count,
                                                     std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        std::vector<std::uint8_t> out(count);
        std::size_t at = 0;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (at < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return std::nullopt;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            const ssize_t n = ::recv(m_fd, out.data() + at, count - at, 0);
            if (n <= 0) return std::nullopt;
            at += static_cast<std::size_t>(n);
        }
        return out;
    }

    // Whatever arrives within the wait: the byte count, 0 for nothing yet, -1 once the other
    // side has closed or the connection failed.
    long readSome(std::vector<std::uint8_t>& buffer, std::chrono::milliseconds wait) {
        if (m_fd < 0) return -1;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return 0;
        const ssize_t n = ::recv(m_fd, buffer.data(), buffer.size(), 0);
        return n > 0 ? static_cast<long>(n) : -1;
    }

    // True when the other side has closed (a read gives end of stream within the wait).
    bool closedByOther(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
        std::uint8_t byte = 0;
        return ::recv(m_fd, &byte, 1, MSG_PEEK) == 0;
    }

    // Closes with a reset instead of an orderly end.
    void reset() {
        if (m_fd < 0) return;
        linger l{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        close();
    }

    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

class LoopbackListener {
public:
    // `backlog` 0 with no accept lets a test fill the queue and leave later connects hanging.
    explicit LoopbackListener(int backlog = 8) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = 0;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(m_fd, backlog) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        socklen_t len = sizeof at;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&at), &len);
        m_port = ntohs(at.sin_port);
    }
    ~LoopbackListener() { close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool ok() const { return m_fd >= 0; }
    int port() const { return m_port; }

    std::unique_ptr<LoopbackPeer> accept(std::chrono::milliseconds wait = std::chrono::seconds(5)) {
        if (m_fd < 0) return nullptr;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return nullptr;
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return nullptr;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return std::make_unique<LoopbackPeer>(fd);
    }

    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 that nothing listens on (bound and released at once).
inline int closedLoopbackPort() {
    LoopbackListener probe;
    return probe.port();
}

}  // namespace lexitest
