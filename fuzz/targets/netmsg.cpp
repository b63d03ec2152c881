// The message framework's readers: arbitrary bytes as a message body, as a whole message, and
// as a stream cut at arbitrary read sizes through the client's frame reader. Only the
// framework's own error may come out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include <algorithm>

#include "battle/netmsg/NetFrameReader.h"
#include "battle/netmsg/NetMessage.h"

using namespace battle::netmsg;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        NetMessageDecoder decoder(bytes);
        NetMessageData body;
        body.OnDecode(decoder);
        if (body.DataNum() > NetMessageData::MAX_DATANUM) std::abort();
    } catch (const NetMessageError&) {
    }
    try {
        NetMessageDecoder decoder(bytes);
        NetMessageObject message;
        message.OnDecode(decoder);
        // What decoded encodes again unless it is too big for one frame.
        try {
            const Bytes frame = EncodeFrame(message, std::span<const std::uint8_t>());
            if (frame.size() > NetMessageEncoder::kBufferSize) std::abort();
        } catch (const NetMessageError&) {
        }
    } catch (const NetMessageError&) {
    }

    // The stream: the first byte seeds the read sizes (1 to 64 bytes a read).
    if (size > 0) {
        std::uint32_t seed = data[0] * 2654435761u + 1;
        std::size_t at = 1;
        NetFrameReader reader;
        const NetFrameReader::Read read = [&](std::uint8_t* out, std::size_t want) -> long {
            seed = seed * 1103515245u + 12345u;
            const std::size_t n = std::min({want, size - at, static_cast<std::size_t>(1 + (seed >> 16) % 64)});
            std::copy(data + at, data + at + n, out);
            at += n;
            return static_cast<long>(n);
        };
        while (at < size) {
            Bytes frame;
            const auto result = reader.take(read, frame);
            if (result == NetFrameReader::Result::Frame) {
                if (frame.size() < 13 || frame.size() > 4092) std::abort();
                try {
                    NetMessageDecoder decoder(frame);
                    NetMessageObject message;
                    message.OnDecode(decoder);
                } catch (const NetMessageError&) {
                }
            } else if (result == NetFrameReader::Result::BadLength) {
                reader.clear();
            }
        }
    }
    return 0;
}
