#pragma once
// A TCP client over IPv4: one connection at a time, connected, read and written on a worker
// thread of its own. Every event reaches the caller on the main thread through
// MainThreadQueue; once a connection has been shut down or replaced, none of its events
// arrive any more. Connecting (name lookup included) is bounded; a lookup still busy at the
// bound is abandoned on its own thread and its answer ignored. Writes never raise SIGPIPE.
//
// Use from the main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct TcpResolveResult {
    std::vector<std::uint32_t> addresses;  // IPv4, network byte order, in the order to try
    std::string error;                     // why there are none
};

// Blocking host-name lookup. It runs on a thread of its own and may take any time.
using TcpResolver = std::function<TcpResolveResult(const std::string& host)>;

// The system's lookup (getaddrinfo, IPv4 only).
TcpResolveResult resolveIPv4(const std::string& host);

struct TcpEvents {
    std::function<void()> onConnected;
    std::function<void(const std::string& error)> onConnectFailed;
    // The bytes of one read, in stream order.
    std::function<void(const std::uint8_t* data, std::size_t size)> onReceived;
    // The connection ended by itself: `reason` is empty when the peer closed it, else the
    // failure, and `inSend` tells a failed write from a failed read. At most once per
    // connection; never after shutdown().
    std::function<void(const std::string& reason, bool inSend)> onClosed;
};

class TcpClient {
public:
    enum class State { Idle, Connecting, Connected };

    struct Options {
        int connectTimeoutMs = 5000;  // lookup and connect together; at least 1
        TcpResolver resolver;         // empty: resolveIPv4
        // Read bytes handed to the main thread but not yet delivered: past this the worker
        // stops reading until the main thread catches up, so a flooding peer costs no memory.
        std::size_t maxUndeliveredBytes = 64 * 1024;
        std::size_t maxQueuedSendBytes = 1024 * 1024;
    };

    TcpClient();
    explicit TcpClient(Options options);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Shuts down any current connection (silently), then starts a new one. A dotted IPv4
    // address is used as it stands; anything else goes through the resolver. The outcome comes
    // as onConnected or onConnectFailed.
    void connect(const std::string& host, int port, TcpEvents events);

    // Queues bytes for the worker to write, in call order. False when not connected (as seen
    // on the main thread), when the bytes are empty, or when the send queue is full.
    bool send(std::vector<std::uint8_t> bytes);

    // Ends the current connection at once; none of its events arrive afterwards.
    void shutdown();

    // As the main thread has seen it: Connected after onConnected, Idle after a failure, a
    // close or shutdown().
    State state() const;

    struct Connection;  // shared between the main thread and the worker

private:
    Options m_options;
    std::shared_ptr<Connection> m_connection;
    std::thread m_worker;
};

}  // namespace engine
