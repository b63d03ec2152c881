/*
 * Keeps at most one connect attempt at a time, in an Attempt that the stream and a detached worker
 * both own. The worker tries the addresses and puts the connected descriptor into the Attempt
 * under its lock; from then on the reading and sending methods fetch it from there and work
 * without blocking. Outgoing bytes pass through one buffer that send() fills and flush() drains,
 * so a caller has to keep calling flush() while queued() is not 0. close() ends the attempt and
 * empties the queue, and beginConnect() calls it first.
 */
#include "engine/net/TcpStream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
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

#include "engine/net/SocketConnect.h"

namespace engine {

// One connect attempt, shared with its worker. A cancel ends its connect at once, and a late
// worker closes what it made instead of handing it over.
struct TcpStream::Attempt {
    // Guards fd and the order of cancelling against handing over. Either the worker stores its
    // descriptor first and close() closes it, or the cancel comes first and the worker closes it.
    std::mutex lock;
    int fd = -1;
    net_detail::ConnectCancel cancel;
};

TcpStream::~TcpStream() { close(); }

void TcpStream::beginConnect(std::vector<std::uint32_t> addresses, int port, int boundMs,
                             std::function<void(const std::string&)> done) {
    close();
    auto attempt = std::make_shared<Attempt>();
    m_attempt = attempt;
    // The thread is detached and captures the Attempt, not the stream, so the stream may be
    // destroyed while a connect is still running.
    std::thread([attempt, addresses = std::move(addresses), port, boundMs, done = std::move(done)] {
        // One deadline serves the whole list: with 5000 ms, a first address that takes 3000 leaves
        // 2000 for the rest.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(boundMs, 1));
        std::string error = !attempt->cancel.usable() ? attempt->cancel.failure() : addresses.empty() ? "no address" : "";
        int fd = -1;
        for (std::uint32_t address : addresses) {
            if (!attempt->cancel.usable()) break;
            fd = net_detail::connectBefore(address, port, deadline, attempt->cancel, error);
            if (fd == net_detail::kConnectCancelled) error = "connect cancelled";
            if (fd >= 0 || fd == net_detail::kConnectCancelled) break;
        }
        if (fd >= 0) {
            std::lock_guard guard(attempt->lock);
            if (attempt->cancel.cancelled()) {
                ::close(fd);
                error = "connect cancelled";
            } else {
                attempt->fd = fd;
                // An earlier address may have left its failure here, and done takes any text as a
                // failure.
                error.clear();
            }
        }
        // Called without the lock, and after a cancel too, so the callback must not rely on the
        // stream still existing.
        if (done) done(error);
    }).detach();
}

// False while the connect is running. Stays true after the peer has closed, until close() is
// called; readNow() is what reveals the end.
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
    // Rounds up to whole milliseconds, so a short wait does not turn into none: 1 becomes 1 ms,
    // 1500 become 2 ms, and 0 or less returns at once.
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
    // recv also returns 0 for an empty buffer, which would be taken for the peer's close below.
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
    // With the default bound of 262144, 200000 waiting bytes and 100000 more are refused, while an
    // empty queue accepts all 300000.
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
        // Moves no more bytes than it drops: 70000 written of 100000 shifts 30000, but 70000 of
        // 200000 stays until half is written.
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
        m_attempt->cancel.cancel();
        if (m_attempt->fd >= 0) ::close(m_attempt->fd);
        m_attempt->fd = -1;
    }
    m_attempt.reset();
}

}  // namespace engine
