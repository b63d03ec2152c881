#include "engine/net/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/net/SocketConnect.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

std::string errnoText(int error) { return std::system_category().message(error); }

// A lookup in flight. The lookup thread owns a share, so a caller that stops waiting can
// simply walk away: the late answer lands here and nobody reads it.
struct ResolveJob {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool cancelled = false;
    TcpResolveResult result;
};

}  // namespace

TcpResolveResult resolveIPv4(const std::string& host) {
    TcpResolveResult out;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0) {
        out.error = std::string("name not resolved: ") + ::gai_strerror(rc);
        return out;
    }
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (std::find(out.addresses.begin(), out.addresses.end(), in->sin_addr.s_addr) == out.addresses.end())
            out.addresses.push_back(in->sin_addr.s_addr);
    }
    ::freeaddrinfo(found);
    if (out.addresses.empty()) out.error = "name not resolved: no IPv4 address";
    return out;
}

struct TcpClient::Connection {
    // --- set before the worker starts, then read-only ---
    std::string host;
    int port = 0;
    int timeoutMs = 5000;
    TcpResolver resolver;
    std::size_t maxUndelivered = 0;
    std::size_t maxQueuedSend = 0;
    int wakeFd = -1;
    net_detail::ConnectCancel connectCancel;  // the connect's own wake, which stays set

    // --- main thread only ---
    TcpEvents events;
    bool live = true;  // false once shut down or replaced: its events are dropped
    State state = State::Connecting;

    // --- shared, under `mutex` ---
    std::mutex mutex;
    bool cancelled = false;
    std::shared_ptr<ResolveJob> lookup;
    std::deque<std::vector<std::uint8_t>> sendQueue;
    std::size_t sendQueued = 0;
    std::size_t undelivered = 0;

    ~Connection() {
        if (wakeFd >= 0) ::close(wakeFd);
    }

    void wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(wakeFd, &one, sizeof one);
    }

    void cancel() {
        std::shared_ptr<ResolveJob> job;
        {
            std::lock_guard guard(mutex);
            cancelled = true;
            job = lookup;
        }
        if (job) {
            std::lock_guard guard(job->mutex);
            job->cancelled = true;
            job->changed.notify_all();
        }
        connectCancel.cancel();
        wake();
    }

    bool isCancelled() {
        std::lock_guard guard(mutex);
        return cancelled;
    }

    // Read bytes count against the bound until the main thread has taken them, or dropped
    // them (a cleared queue destroys the closure, and with it this token).
    struct UndeliveredToken {
        UndeliveredToken(std::shared_ptr<Connection> c, std::size_t n) : connection(std::move(c)), bytes(n) {}
        UndeliveredToken(const UndeliveredToken&) = delete;
        UndeliveredToken& operator=(const UndeliveredToken&) = delete;
        std::shared_ptr<Connection> connection;
        std::size_t bytes;
        ~UndeliveredToken() {
            bool resume = false;
            {
                std::lock_guard guard(connection->mutex);
                resume = connection->undelivered >= connection->maxUndelivered;
                connection->undelivered -= bytes;
            }
            if (resume) connection->wake();
        }
    };

    // --- worker side ---
    static void run(const std::shared_ptr<Connection>& self);
    bool resolve(const std::shared_ptr<Connection>& self, Clock::time_point deadline,
                 std::vector<std::uint32_t>& addresses, std::string& error);
    void serve(const std::shared_ptr<Connection>& self, int fd);
};

namespace {

void postConnected(const std::shared_ptr<TcpClient::Connection>& c);
void postConnectFailed(const std::shared_ptr<TcpClient::Connection>& c, std::string error);
void postClosed(const std::shared_ptr<TcpClient::Connection>& c, std::string reason, bool inSend = false);

}  // namespace

bool TcpClient::Connection::resolve(const std::shared_ptr<Connection>& self, Clock::time_point deadline,
                                    std::vector<std::uint32_t>& addresses, std::string& error) {
    in_addr dotted{};
    if (::inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
        addresses.push_back(dotted.s_addr);
        return true;
    }
    auto job = std::make_shared<ResolveJob>();
    {
        std::lock_guard guard(mutex);
        if (cancelled) return false;
        lookup = job;
    }
    try {
        std::thread([job, resolver = resolver, name = host] {
            TcpResolveResult result;
            try {
                result = resolver ? resolver(name) : resolveIPv4(name);
            } catch (const std::exception& e) {
                result.error = std::string("name not resolved: ") + e.what();
            }
            std::lock_guard guard(job->mutex);
            job->result = std::move(result);
            job->done = true;
            job->changed.notify_all();
        }).detach();
    } catch (const std::system_error& e) {
        error = std::string("could not start the name lookup: ") + e.what();
        return false;
    }
    std::unique_lock guard(job->mutex);
    job->changed.wait_until(guard, deadline, [&] { return job->done || job->cancelled; });
    if (job->cancelled) return false;
    if (!job->done) {
        error = "name lookup timed out";
        return false;
    }
    if (job->result.addresses.empty()) {
        error = job->result.error.empty() ? "name not resolved" : job->result.error;
        return false;
    }
    addresses = job->result.addresses;
    (void)self;
    return true;
}

void TcpClient::Connection::serve(const std::shared_ptr<Connection>& self, int fd) {
    std::vector<std::uint8_t> readBuffer(4096);
    std::vector<std::uint8_t> sending;  // the front of the queue being written
    std::size_t sent = 0;
    for (;;) {
        bool wantRead = false;
        {
            std::lock_guard guard(mutex);
            if (cancelled) return;
            wantRead = undelivered < maxUndelivered;
            if (sending.empty() && !sendQueue.empty()) {
                sending = std::move(sendQueue.front());
                sendQueue.pop_front();
                sendQueued -= sending.size();
                sent = 0;
            }
        }
        short socketEvents = 0;
        if (wantRead) socketEvents |= POLLIN;
        if (!sending.empty()) socketEvents |= POLLOUT;
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {fd, socketEvents, 0}};
        const nfds_t count = socketEvents != 0 ? 2 : 1;
        const int n = ::poll(fds, count, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            postClosed(self, errnoText(errno));
            return;
        }
        if (fds[0].revents != 0) {
            std::uint64_t drained = 0;
            [[maybe_unused]] const auto r = ::read(wakeFd, &drained, sizeof drained);
        }
        if (isCancelled()) return;
        if (count < 2) continue;
        const short got = fds[1].revents;
        if (wantRead && (got & (POLLIN | POLLHUP | POLLERR)) != 0) {
            const ssize_t r = ::recv(fd, readBuffer.data(), readBuffer.size(), 0);
            if (r == 0) {
                postClosed(self, "");
                return;
            }
            if (r < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                    postClosed(self, errnoText(errno));
                    return;
                }
            } else {
                auto bytes = std::make_shared<std::vector<std::uint8_t>>(readBuffer.begin(), readBuffer.begin() + r);
                {
                    std::lock_guard guard(mutex);
                    undelivered += bytes->size();
                }
                auto token = std::make_shared<UndeliveredToken>(self, bytes->size());
                MainThreadQueue::post([self, bytes, token] {
                    if (!self->live || !self->events.onReceived) return;
                    self->events.onReceived(bytes->data(), bytes->size());
                });
            }
        }
        if (!sending.empty() && (got & (POLLOUT | POLLHUP | POLLERR)) != 0) {
            const ssize_t w = ::send(fd, sending.data() + sent, sending.size() - sent, MSG_NOSIGNAL);
            if (w < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                    postClosed(self, errnoText(errno), true);
                    return;
                }
            } else {
                sent += static_cast<std::size_t>(w);
                if (sent >= sending.size()) sending.clear();
            }
        }
    }
}

void TcpClient::Connection::run(const std::shared_ptr<Connection>& self) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(self->timeoutMs);
    std::vector<std::uint32_t> addresses;
    std::string error;
    if (!self->resolve(self, deadline, addresses, error)) {
        if (!self->isCancelled()) postConnectFailed(self, error);
        return;
    }
    int fd = -1;
    for (const auto address : addresses) {
        fd = net_detail::connectBefore(address, self->port, deadline, self->connectCancel, error);
        if (fd >= 0 || fd == net_detail::kConnectCancelled) break;
    }
    if (fd == net_detail::kConnectCancelled || self->isCancelled()) {
        if (fd >= 0) ::close(fd);
        return;
    }
    if (fd < 0) {
        postConnectFailed(self, error);
        return;
    }
    postConnected(self);
    self->serve(self, fd);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

namespace {

void postConnected(const std::shared_ptr<TcpClient::Connection>& c) {
    MainThreadQueue::post([c] {
        if (!c->live) return;
        c->state = TcpClient::State::Connected;
        if (c->events.onConnected) c->events.onConnected();
    });
}

void postConnectFailed(const std::shared_ptr<TcpClient::Connection>& c, std::string error) {
    MainThreadQueue::post([c, error = std::move(error)] {
        if (!c->live) return;
        c->live = false;
        c->state = TcpClient::State::Idle;
        if (c->events.onConnectFailed) c->events.onConnectFailed(error);
    });
}

void postClosed(const std::shared_ptr<TcpClient::Connection>& c, std::string reason, bool inSend) {
    MainThreadQueue::post([c, reason = std::move(reason), inSend] {
        if (!c->live) return;
        c->live = false;
        c->state = TcpClient::State::Idle;
        if (c->events.onClosed) c->events.onClosed(reason, inSend);
    });
}

}  // namespace

TcpClient::TcpClient() : TcpClient(Options{}) {}

TcpClient::TcpClient(Options options) : m_options(std::move(options)) {
    m_options.connectTimeoutMs = std::max(1, m_options.connectTimeoutMs);
    m_options.maxUndeliveredBytes = std::max<std::size_t>(1, m_options.maxUndeliveredBytes);
}

TcpClient::~TcpClient() { shutdown(); }

void TcpClient::connect(const std::string& host, int port, TcpEvents events) {
    shutdown();
    auto c = std::make_shared<Connection>();
    c->host = host;
    c->port = port;
    c->timeoutMs = m_options.connectTimeoutMs;
    c->resolver = m_options.resolver;
    c->maxUndelivered = m_options.maxUndeliveredBytes;
    c->maxQueuedSend = m_options.maxQueuedSendBytes;
    c->events = std::move(events);
    m_connection = c;

    if (port <= 0 || port > 65535 || host.empty()) {
        postConnectFailed(c, "bad address");
        return;
    }
    c->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (c->wakeFd < 0 || !c->connectCancel.usable()) {
        postConnectFailed(c, c->wakeFd < 0 ? errnoText(errno) : c->connectCancel.failure());
        return;
    }
    try {
        m_worker = std::thread([c] { Connection::run(c); });
    } catch (const std::system_error& e) {
        postConnectFailed(c, std::string("could not start a worker thread: ") + e.what());
    }
}

bool TcpClient::send(std::vector<std::uint8_t> bytes) {
    auto* c = m_connection.get();
    if (c == nullptr || !c->live || c->state != State::Connected || bytes.empty()) return false;
    {
        std::lock_guard guard(c->mutex);
        if (c->cancelled || c->sendQueued + bytes.size() > c->maxQueuedSend) return false;
        c->sendQueued += bytes.size();
        c->sendQueue.push_back(std::move(bytes));
    }
    c->wake();
    return true;
}

void TcpClient::shutdown() {
    if (m_connection) {
        m_connection->live = false;
        m_connection->state = State::Idle;
        if (m_connection->wakeFd >= 0) m_connection->cancel();
    }
    // The worker only ever waits on something cancel() wakes, so this is quick.
    if (m_worker.joinable()) m_worker.join();
    m_connection.reset();
}

TcpClient::State TcpClient::state() const { return m_connection ? m_connection->state : State::Idle; }

}  // namespace engine
