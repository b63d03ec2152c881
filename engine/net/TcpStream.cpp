#include "engine/net/TcpStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace engine {

// One connect attempt, shared with its worker. `cancelled` lets a late worker close what it
// made instead of handing it over.
struct TcpStream::Attempt {
    std::mutex lock;
    int fd = -1;
    bool cancelled = false;
};

namespace {

constexpr int kSliceMs = 50;

// One address within the deadline; polls in slices so that a cancel is seen soon.
int connectOne(std::uint32_t address, int port, std::chrono::steady_clock::time_point deadline,
               const std::shared_ptr<TcpStream::Attempt>& attempt, std::string& error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = address;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) return fd;
    if (errno != EINPROGRESS) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    while (true) {
        {
            std::lock_guard guard(attempt->lock);
            if (attempt->cancelled) {
                error = "connect cancelled";
                break;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            error = "connect timed out";
            break;
        }
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, static_cast<int>(std::min<long>(left, kSliceMs))) <= 0) continue;
        int failure = 0;
        socklen_t len = sizeof failure;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &len);
        if (failure == 0) return fd;
        error = std::strerror(failure);
        break;
    }
    ::close(fd);
    return -1;
}

}  // namespace

TcpStream::~TcpStream() { close(); }

void TcpStream::beginConnect(std::vector<std::uint32_t> addresses, int port, int boundMs,
                             std::function<void(const std::string&)> done) {
    close();
    auto attempt = std::make_shared<Attempt>();
    m_attempt = attempt;
    std::thread([attempt, addresses = std::move(addresses), port, boundMs, done = std::move(done)] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(boundMs, 1));
        std::string error = addresses.empty() ? "no address" : "";
        int fd = -1;
        for (std::uint32_t address : addresses) {
            fd = connectOne(address, port, deadline, attempt, error);
            if (fd >= 0) break;
        }
        if (fd >= 0) {
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard guard(attempt->lock);
            if (attempt->cancelled) {
                ::close(fd);
                error = "connect cancelled";
            } else {
                attempt->fd = fd;
                error.clear();
            }
        }
        if (done) done(error);
    }).detach();
}

bool TcpStream::connected() const {
    if (!m_attempt) return false;
    std::lock_guard guard(m_attempt->lock);
    return m_attempt->fd >= 0;
}

namespace {
int fdOf(const std::shared_ptr<TcpStream::Attempt>& attempt) {
    if (!attempt) return -1;
    std::lock_guard guard(attempt->lock);
    return attempt->fd;
}
}  // namespace

bool TcpStream::pollReadable(long microseconds) const {
    const int fd = fdOf(m_attempt);
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ms = static_cast<int>((std::max(microseconds, 0L) + 999) / 1000);
    return ::poll(&p, 1, ms) > 0;
}

std::size_t TcpStream::available() const {
    const int fd = fdOf(m_attempt);
    int n = 0;
    if (fd < 0 || ::ioctl(fd, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<std::size_t>(n);
}

long TcpStream::readNow(std::uint8_t* data, std::size_t size) {
    const int fd = fdOf(m_attempt);
    if (fd < 0) return -1;
    if (size == 0) return 0;
    const ssize_t n = ::recv(fd, data, size, MSG_DONTWAIT);
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
    return -1;
}

bool TcpStream::send(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (fdOf(m_attempt) < 0) {
        error = "not connected";
        return false;
    }
    if (queued() != 0 && queued() + size > m_maxQueued) {
        error = "send queue full: the peer is not taking what is sent";
        return false;
    }
    m_out.insert(m_out.end(), data, data + size);
    return flush(error) >= 0;
}

long TcpStream::flush(std::string& error) {
    if (queued() == 0) return 0;
    const int fd = fdOf(m_attempt);
    if (fd < 0) {
        error = "not connected";
        return -1;
    }
    long written = 0;
    while (m_outAt < m_out.size()) {
        const ssize_t n = ::send(fd, m_out.data() + m_outAt, m_out.size() - m_outAt, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_outAt += static_cast<std::size_t>(n);
            written += static_cast<long>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        error = n < 0 ? std::strerror(errno) : "connection closed";
        return -1;
    }
    m_sent += static_cast<std::uint64_t>(written);
    // Written bytes are let go of in bulk, so a slow peer does not cost a move per write.
    if (m_outAt == m_out.size()) {
        m_out.clear();
        m_outAt = 0;
    } else if (m_outAt >= 64 * 1024 && m_outAt * 2 >= m_out.size()) {
        m_out.erase(m_out.begin(), m_out.begin() + static_cast<std::ptrdiff_t>(m_outAt));
        m_outAt = 0;
    }
    return written;
}

void TcpStream::close() {
    m_out.clear();
    m_outAt = 0;
    m_sent = 0;
    if (!m_attempt) return;
    {
        std::lock_guard guard(m_attempt->lock);
        m_attempt->cancelled = true;
        if (m_attempt->fd >= 0) ::close(m_attempt->fd);
        m_attempt->fd = -1;
    }
    m_attempt.reset();
}

}  // namespace engine
