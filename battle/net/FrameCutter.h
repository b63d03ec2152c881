#pragma once
// Cuts the received byte stream into whole battle frames. The length field is checked as soon
// as its four bytes are there, so a peer can never make it hold more than one frame's worth
// (under 4096 bytes) of an unfinished frame, and a broken stream is reported at once.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace battle::net {

class FrameCutter {
public:
    enum class CutResult {
        Ok,
        BrokenStream,  // a length field of 0 or less
        Oversized,     // a length field above the frame limit
        QueueFull,     // more whole frames waiting than the reader could ever catch up with
    };

    // Bounds the waiting frames: the reader takes one per rendered frame, real servers send a
    // handful a second.
    static constexpr std::size_t kMaxQueuedFrames = 1024;

    // Any result but Ok means the connection must end; the unfinished frame is dropped then.
    // Frames completed before the fault stay queued.
    CutResult MakePacket(const std::uint8_t* data, std::size_t size);

    // Removes and returns the oldest whole frame (length field to trailer).
    std::optional<std::vector<std::uint8_t>> GetRecvPacket();

    // A new connection starts with nothing queued and no remainder.
    void Clear();

    std::size_t queuedFrames() const { return m_frames.size(); }
    std::size_t remainderSize() const { return m_remainder.size(); }

private:
    std::deque<std::vector<std::uint8_t>> m_frames;
    std::vector<std::uint8_t> m_remainder;
};

}  // namespace battle::net
