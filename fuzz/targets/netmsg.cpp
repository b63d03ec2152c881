// The message framework's readers: arbitrary bytes as a message body, as a whole message, and
// as a stream through the client's frame reader. Only the framework's own error may come out.
// A message that decodes encodes to a frame that decodes to the same message again; the frame
// reader gives the same frames however the stream is cut into reads, and logs at most two lines
// a frame, so that a dripping peer cannot grow the log faster than it sends frames.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "battle/netmsg/NetFrameReader.h"
#include "battle/netmsg/NetMessage.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzSupport.h"

using namespace battle::netmsg;

namespace {

constexpr std::array<std::uint8_t, 4> kKey{0x5D, 0xA3, 0x1C, 0xE7};

std::size_t g_logLines = 0;

void countLogLines() {
    static const int sink = [] {
        engine::Log::setStderr(false);
        return engine::Log::addSink([](engine::LogLevel, std::string_view) { ++g_logLines; });
    }();
    (void)sink;
}

std::optional<NetMessageObject> decodeMessage(std::span<const std::uint8_t> bytes) {
    try {
        NetMessageDecoder decoder(bytes);
        NetMessageObject message;
        message.OnDecode(decoder);
        return message;
    } catch (const NetMessageError&) {
        return std::nullopt;
    }
}

// The frame, or none when the message no longer fits one (or holds what cannot be sent).
std::optional<Bytes> encodeFrame(NetMessageObject& message) {
    try {
        return EncodeFrame(message, kKey);
    } catch (const NetMessageError&) {
        return std::nullopt;
    }
}

Bytes unscrambledBody(const Bytes& frame) {
    Bytes body(frame.begin() + 4, frame.end());
    for (std::size_t k = 0; k < body.size(); ++k) body[k] ^= kKey[k % kKey.size()];
    return body;
}

struct Event {
    NetFrameReader::Result result;
    Bytes frame;
    std::int32_t badLength = 0;
    bool operator==(const Event&) const = default;
};

// What the reader makes of the stream when each read gives at most `cut(want)` bytes.
template <class Cut>
std::vector<Event> readStream(std::span<const std::uint8_t> stream, Cut cut) {
    std::size_t at = 0;
    const NetFrameReader::Read read = [&](std::uint8_t* out, std::size_t want) -> long {
        const std::size_t n = std::min({want, stream.size() - at, cut(want)});
        std::copy(stream.begin() + static_cast<std::ptrdiff_t>(at),
                  stream.begin() + static_cast<std::ptrdiff_t>(at + n), out);
        at += n;
        return static_cast<long>(n);
    };
    NetFrameReader reader;
    std::vector<Event> events;
    while (at < stream.size()) {
        Bytes frame;
        const auto result = reader.take(read, frame);
        FUZZ_CHECK(result != NetFrameReader::Result::Closed, "the reader saw an end the stream did not have");
        if (result == NetFrameReader::Result::Frame) {
            FUZZ_CHECK(frame.size() >= NetFrameReader::kMinLength && frame.size() <= NetFrameReader::kMaxLength,
                       "a frame outside the length bounds");
            events.push_back({result, std::move(frame)});
        } else if (result == NetFrameReader::Result::BadLength) {
            events.push_back({result, {}, reader.badLength()});
        }
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    countLogLines();
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        NetMessageDecoder decoder(bytes);
        NetMessageData body;
        body.OnDecode(decoder);
    } catch (const NetMessageError&) {
    }

    if (auto message = decodeMessage(bytes)) {
        if (const auto frame = encodeFrame(*message)) {
            FUZZ_CHECK(frame->size() <= NetMessageEncoder::kBufferSize, "a frame larger than the send buffer");
            const Bytes body = unscrambledBody(*frame);
            FUZZ_CHECK(NetMessageDecoder::RawDeserialize<std::int32_t>(*frame, 0) == static_cast<std::int32_t>(body.size()),
                       "the length prefix is not the message's length");
            auto again = decodeMessage(body);
            FUZZ_CHECK(again.has_value(), "a frame the encoder made does not decode");
            FUZZ_CHECK(again->Data().DataNum() == message->Data().DataNum(), "a value was lost on the way");
            const auto frameAgain = encodeFrame(*again);
            FUZZ_CHECK(frameAgain && *frameAgain == *frame, "a message does not survive its own frame");
        }
    }

    // The stream: the first byte seeds the read sizes (1 to 64 bytes a read).
    if (size > 0) {
        const auto stream = bytes.subspan(1);
        std::uint32_t seed = data[0] * 2654435761u + 1;
        g_logLines = 0;
        const auto cut = readStream(stream, [&](std::size_t) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<std::size_t>(1 + (seed >> 16) % 64);
        });
        const std::size_t frames = static_cast<std::size_t>(
            std::count_if(cut.begin(), cut.end(), [](const Event& e) { return e.result == NetFrameReader::Result::Frame; }));
        // A short body's two lines at most for each frame, the one the stream ends inside included.
        FUZZ_CHECK(g_logLines <= 2 * (frames + 1), "more than a short body's lines for a frame");
        const auto whole = readStream(stream, [](std::size_t want) { return want; });
        FUZZ_CHECK(cut == whole, "the frames depend on how the stream is cut into reads");
    }
    return 0;
}
