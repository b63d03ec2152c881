#pragma once
// A plain IPv4 TCP socket for callers that poll it themselves: a connect whose completion runs
// on a worker thread, a readability poll, the count of bytes waiting, and a read that takes
// only what has arrived. Writes never raise SIGPIPE.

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
    // The whole buffer; false with the reason on failure.
    bool writeAll(const std::uint8_t* data, std::size_t size, std::string& error);
    void close();

    struct Attempt;

private:
    std::shared_ptr<Attempt> m_attempt;
};

}  // namespace engine
