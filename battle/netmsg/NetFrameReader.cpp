/*
 * Cuts a byte stream into length-prefixed frames with a resumable state machine: take() fills the
 * 4-byte prefix, then the body, and m_stillReading tells the next call which of the two to go on
 * with. Closed, BadLength and a finished frame all pass through clear(), so the call after them
 * starts at a new prefix.
 */
#include "battle/netmsg/NetFrameReader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/logging/Debug.h"

namespace battle::netmsg {

void NetFrameReader::clear() {
    m_prefixHave = 0;
    m_body.clear();
    m_bodyHave = 0;
    m_stillReading = false;
}

NetFrameReader::Result NetFrameReader::take(const Read& read, Bytes& frame) {
    if (!m_stillReading) {
        const long n = read(m_prefix.data() + m_prefixHave, m_prefix.size() - m_prefixHave);
        if (n < 0) {
            clear();
            return Result::Closed;
        }
        if (n == 0) return Result::NeedMore;
        m_prefixHave += static_cast<std::size_t>(n);
        if (m_prefixHave < m_prefix.size()) return Result::NeedMore;  // kept for the next read
        m_prefixHave = 0;
        const auto length = NetMessageDecoder::RawDeserialize<std::int32_t>(m_prefix, 0);
        // Accepts 13 to 4092: 13 is the 12-byte message header plus the body's count byte. The
        // test comes before the body is sized, so a negative length never reaches the cast to
        // size_t in assign().
        if (length < kMinLength || length > kMaxLength) {
            // clear() leaves m_badLength alone, so badLength() can still be asked after the reset.
            m_badLength = length;
            clear();
            return Result::BadLength;
        }
        m_body.assign(static_cast<std::size_t>(length), 0);
        const long got = read(m_body.data(), m_body.size());
        if (got < 0) {
            clear();
            return Result::Closed;
        }
        m_bodyHave = static_cast<std::size_t>(got);
        if (m_bodyHave < m_body.size()) {
            Debug::Log(fmt::format("readSocket recv[{0}] != packetSize[{1}]", m_bodyHave, length));
            Debug::Log(fmt::format("recv = m_stream.Read([{0}], 0, {1});", fmt::join(m_prefix, " "), m_prefix.size()));
            m_stillReading = true;
            return Result::NeedMore;
        }
    } else {
        const long got = read(m_body.data() + m_bodyHave, m_body.size() - m_bodyHave);
        if (got < 0) {
            clear();
            return Result::Closed;
        }
        m_bodyHave += static_cast<std::size_t>(got);
        if (m_bodyHave < m_body.size()) return Result::NeedMore;
    }
    frame = std::move(m_body);
    clear();
    return Result::Frame;
}

}  // namespace battle::netmsg
