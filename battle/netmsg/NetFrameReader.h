#pragma once
// The message framework client's frame reader. It never waits: each call takes what the read
// gives, and a partial length prefix or body is kept for the next call.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "battle/netmsg/NetMessage.h"

namespace battle::netmsg {

// The client's frame reader: a length prefix and a body, each taken over as many reads as it
// comes in. One call makes at most one read of the prefix and one of the body. A frame whose
// body comes in pieces is logged on its first short read only (two lines), however many reads
// it takes: a peer dripping bytes must not grow the log with every read.
class NetFrameReader {
public:
    static constexpr std::int32_t kMinLength = 13;
    static constexpr std::int32_t kMaxLength = static_cast<std::int32_t>(NetMessageEncoder::kBufferSize) - 4;

    // Closed: a read gave the end of the stream (or failed); what was kept is dropped.
    enum class Result { NeedMore, Frame, BadLength, Closed };
    // What has arrived, up to the size, without waiting; 0 for nothing yet, less at the end of
    // the stream.
    using Read = std::function<long(std::uint8_t* data, std::size_t size)>;

    // A finished frame's body (still scrambled) goes to `frame`; BadLength leaves `badLength`.
    Result take(const Read& read, Bytes& frame);
    bool stillReading() const { return m_stillReading; }
    std::int32_t badLength() const { return m_badLength; }
    void clear();

private:
    std::array<std::uint8_t, 4> m_prefix{};
    std::size_t m_prefixHave = 0;
    Bytes m_body;
    std::size_t m_bodyHave = 0;
    bool m_stillReading = false;
    std::int32_t m_badLength = 0;
};

}  // namespace battle::netmsg
