/*
 * Wraps a record as a length field, an id byte, the record and two 0xFF bytes, and strips such a
 * wrapping again. BuildFrame and ReadFrame share the offsets: the length counts the whole frame,
 * the id sits at 4 and the record starts at 5. ReadFrame takes one frame per call, the form in
 * which FrameCutter queues them, and drops the last two bytes without comparing them with 0xFF.
 */
#include "battle/net/FrameCodec.h"

#include <string>

#include "battle/net/ByteCodec.h"
#include "battle/net/Network_Constants.h"

namespace battle::net {

namespace {

void write(const PacketLog& log, std::string_view line) {
    if (log) log(line);
}

// Joins the decimal values with no separator, so the bytes 1, 23 and the bytes 12, 3 both print as
// 123. Three characters per byte is the most a value up to 255 needs.
std::string digits(const std::uint8_t* bytes, std::size_t count) {
    std::string out;
    out.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) out += std::to_string(static_cast<unsigned>(bytes[i]));
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BuildFrame(int protocol, const std::uint8_t* record, std::size_t length) {
    if (record == nullptr) return std::nullopt;
    if (length + kFrameOverhead >= static_cast<std::size_t>(Network_Constants::MAX_PACKET_LEN)) return std::nullopt;
    const std::size_t total = length + kFrameOverhead;
    std::vector<std::uint8_t> frame(total, 0);
    putLE32(frame.data(), static_cast<std::int32_t>(total));
    frame[4] = static_cast<std::uint8_t>(protocol & 0xFF);
    for (std::size_t i = 0; i < length; ++i) frame[5 + i] = record[i];
    frame[total - 2] = 0xFF;
    frame[total - 1] = 0xFF;
    return frame;
}

std::optional<std::vector<std::uint8_t>> ReadFrame(const std::uint8_t* frame, std::size_t size,
                                                   const PacketLog& log) {
    if (frame == nullptr || size < 4) return std::nullopt;
    const std::int32_t length = getLE32(frame);
    if (length < 0 || static_cast<std::size_t>(length) != size)
        write(log, "packet length :" + std::to_string(length) + " recvbuffer length : " + std::to_string(size));
    // The mismatch above is only logged: a length below size goes on, and the surplus bytes are
    // ignored. A length of 4096 passes here, although BuildFrame stops at 4095.
    if (length > Network_Constants::MAX_PACKET_LEN || length < 0) {
        write(log, "packet length max or minus");
        return std::nullopt;
    }
    const auto frameLength = static_cast<std::size_t>(length);
    // A length beyond the bytes at hand would read past them: refused, as is a frame without
    // a record byte.
    if (frameLength < static_cast<std::size_t>(kFrameOverhead) + 1 || frameLength > size) return std::nullopt;

    const std::uint8_t protocol = frame[4];
    const std::uint8_t* record = frame + 5;
    const std::size_t recordLength = frameLength - kFrameOverhead;
    // Testing log here too spares building the dump when there is no log to take it.
    if (record[0] != protocol && log) {
        write(log, "packet type different error!!");
        write(log, "packet length : " + std::to_string(frameLength));
        write(log, "data length : " + std::to_string(recordLength));
        write(log, std::to_string(static_cast<unsigned>(protocol)) + "," +
                       std::to_string(static_cast<unsigned>(record[0])));
        write(log, "original data");
        const std::string dump = digits(record, recordLength);
        write(log, dump);
        write(log, "crypt data");
        write(log, dump);
        write(log, "");
    }
    return std::vector<std::uint8_t>(record, record + recordLength);
}

}  // namespace battle::net
