#include "battle/net/FrameCutter.h"

#include "battle/net/ByteCodec.h"
#include "battle/net/Network_Constants.h"

namespace battle::net {

FrameCutter::CutResult FrameCutter::MakePacket(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) return CutResult::Ok;

    // The remainder is always under one frame, so joining costs at most 4 KiB.
    std::vector<std::uint8_t> joined;
    const std::uint8_t* bytes = data;
    std::size_t total = size;
    if (!m_remainder.empty()) {
        joined.reserve(m_remainder.size() + size);
        joined.insert(joined.end(), m_remainder.begin(), m_remainder.end());
        joined.insert(joined.end(), data, data + size);
        m_remainder.clear();
        bytes = joined.data();
        total = joined.size();
    }

    std::size_t p = 0;
    while (p < total) {
        const std::size_t rest = total - p;
        if (rest < 4) break;
        const std::int32_t length = getLE32(bytes + p);
        if (length <= 0) return CutResult::BrokenStream;
        if (length > Network_Constants::MAX_PACKET_LEN) return CutResult::Oversized;
        const auto frameLength = static_cast<std::size_t>(length);
        if (frameLength < 4) {
            // Shorter than its own length field: drop the field, or the next read would start
            // inside it.
            p += 4;
            continue;
        }
        if (rest < frameLength) break;
        // A frame of 7 bytes or fewer has no record byte: nothing to hand on.
        if (frameLength >= static_cast<std::size_t>(kFrameOverhead) + 1) {
            if (m_frames.size() >= kMaxQueuedFrames) return CutResult::QueueFull;
            m_frames.emplace_back(bytes + p, bytes + p + frameLength);
        }
        p += frameLength;
    }
    if (p < total) m_remainder.assign(bytes + p, bytes + total);
    return CutResult::Ok;
}

std::optional<std::vector<std::uint8_t>> FrameCutter::GetRecvPacket() {
    if (m_frames.empty()) return std::nullopt;
    auto frame = std::move(m_frames.front());
    m_frames.pop_front();
    return frame;
}

void FrameCutter::Clear() {
    m_frames.clear();
    m_remainder.clear();
    m_remainder.shrink_to_fit();
}

}  // namespace battle::net
