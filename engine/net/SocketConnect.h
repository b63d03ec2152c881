#pragma once
// The connect both TCP sockets share: one IPv4 address, without blocking, bounded by a deadline
// and ended at once by a cancel from another thread.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine::net_detail {

// Ends the connects that wait on it, from any thread. Once cancelled it stays so: a connect
// begun afterwards ends at once too. Shared by the owner of an attempt and its worker.
class ConnectCancel {
public:
    ConnectCancel();
    ~ConnectCancel();
    ConnectCancel(const ConnectCancel&) = delete;
    ConnectCancel& operator=(const ConnectCancel&) = delete;

    // False when the system gave no event descriptor (`failure` tells why): a connect would not
    // see the cancel, so none should start.
    bool usable() const { return m_wake >= 0; }
    std::string failure() const;
    void cancel();
    bool cancelled() const { return m_cancelled.load(); }
    int wakeFd() const { return m_wake; }

private:
    int m_wake = -1;
    int m_failure = 0;
    std::atomic<bool> m_cancelled{false};
};

inline constexpr int kConnectCancelled = -2;

// A connected socket to `address` (network byte order) on `port`, non-blocking, with
// TCP_NODELAY; -1 with `error` ("connect timed out" once the deadline has passed), or
// kConnectCancelled.
int connectBefore(std::uint32_t address, int port, std::chrono::steady_clock::time_point deadline,
                  const ConnectCancel& cancel, std::string& error);

}  // namespace engine::net_detail
