// The message framework's readers: arbitrary bytes as a message body and as a whole message.
// Only the framework's own error may come out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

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
    return 0;
}
