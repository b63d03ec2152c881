#pragma once
// A plain IPv4 TCP socket for callers that poll it themselves: a connect whose completion runs
// on a worker thread, a readability poll, the count of bytes waiting, a read that takes only
// what has arrived, and a bounded send queue that the socket drains without the caller ever
// waiting. Writes never raise SIGPIPE.
//
// Use from one thread (the connect's worker aside).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TcpStream {
public:
    TcpStream() = default;
    ~TcpStream();
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    // Tries the addresses (IPv4, network byte order) in order for at most `boundMs` altogether,
    // on a worker thread; `done` runs there with an empty text on success, else the failure.
    // The socket takes the connection only if close() has not been called in the meantime.
    void beginConnect(std::vector<std::uint32_t> addresses, int port, int boundMs,
                      std::function<void(const std::string& error)> done);

    bool connected() const;
    // True when a read would not block (data, or the end of the stream) within the wait.
    bool pollReadable(long microseconds) const;
    // Bytes waiting to be read; 0 when not connected.
    std::size_t available() const;
    // What has arrived, up to `size` bytes, without waiting: the count, 0 for nothing yet, -1
    // when the peer has closed or the connection failed.
    long readNow(std::uint8_t* data, std::size_t size);
    // Queues the whole buffer behind what is still waiting, then writes what the socket takes
    // at once. False with the reason, and nothing of the buffer queued, when not connected, when
    // it would take the queue past its bound (an empty queue takes any buffer), or when the
    // write failed; after a failed write the stream is broken.
    bool send(const std::uint8_t* data, std::size_t size, std::string& error);
    // Writes what the socket takes of the queue now: the bytes written, -1 with the reason when
    // the write failed.
    long flush(std::string& error);
    // Bytes queued and not yet taken by the socket.
    std::size_t queued() const { return m_out.size() - m_outAt; }
    // Bytes the socket has taken since the connection was made.
    std::uint64_t sent() const { return m_sent; }
    void setMaxQueued(std::size_t bytes) { m_maxQueued = bytes; }
    // Drops the queue with the connection.
    void close();

    struct Attempt;

private:
    std::shared_ptr<Attempt> m_attempt;
    std::vector<std::uint8_t> m_out;
    std::size_t m_outAt = 0;  // the queue starts here; the bytes before it were written
    std::size_t m_maxQueued = 256 * 1024;
    std::uint64_t m_sent = 0;
};

}  // namespace engine
