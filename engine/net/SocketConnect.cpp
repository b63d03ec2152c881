#include "engine/net/SocketConnect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace engine::net_detail {

namespace {

std::string errnoText(int error) { return std::system_category().message(error); }

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
}

}  // namespace

ConnectCancel::ConnectCancel() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_wake < 0) m_failure = errno;
}

std::string ConnectCancel::failure() const { return m_failure ? errnoText(m_failure) : std::string(); }

ConnectCancel::~ConnectCancel() {
    if (m_wake >= 0) ::close(m_wake);
}

void ConnectCancel::cancel() {
    m_cancelled.store(true);
    // Never drained: every later poll on it returns at once.
    if (m_wake >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(m_wake, &one, sizeof one);
    }
}

int connectBefore(std::uint32_t address, int port, std::chrono::steady_clock::time_point deadline,
                  const ConnectCancel& cancel, std::string& error) {
    if (cancel.cancelled()) return kConnectCancelled;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errnoText(errno);
        return -1;
    }
    auto fail = [&](std::string why) {
        error = std::move(why);
        ::close(fd);
        return -1;
    };
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        if (errno != EINPROGRESS) return fail(errnoText(errno));
        for (;;) {
            const int wait = remainingMs(deadline);
            if (wait == 0) return fail("connect timed out");
            pollfd fds[2] = {{fd, POLLOUT, 0}, {cancel.wakeFd(), POLLIN, 0}};
            const int n = ::poll(fds, 2, wait);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(errnoText(errno));
            if (cancel.cancelled()) {
                ::close(fd);
                return kConnectCancelled;
            }
            if (fds[0].revents != 0) break;
        }
        int soError = 0;
        socklen_t len = sizeof soError;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
        if (soError != 0) return fail(errnoText(soError));
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

}  // namespace engine::net_detail
