// Cutting the received stream into frames: whole frames in arrival order however the stream
// is split, and every out-of-range length field caught as soon as its four bytes are in, with
// nothing buffered for it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/net/ByteCodec.h"
#include "battle/net/FrameCutter.h"

using battle::net::FrameCutter;
using Bytes = std::vector<std::uint8_t>;
using Cut = FrameCutter::CutResult;

namespace {

// A frame as the servers write it: length, id, record (whose first byte repeats the id), trailer.
Bytes frame(std::uint8_t id, std::size_t recordLength, std::uint8_t fill = 0) {
    // The length field counts all 7 bytes around the record, so frame(1, 6) is 13 bytes long. The
    // record needs at least one byte, as f[5] holds the repeated id; fill shows in the record
    // bytes after it.
    Bytes f(recordLength + 7, fill);
    battle::net::putLE32(f.data(), static_cast<std::int32_t>(f.size()));
    f[4] = id;
    f[5] = id;
    f[f.size() - 2] = 0xFF;
    f[f.size() - 1] = 0xFF;
    return f;
}

// Only a length field, then whatever bytes the test adds.
Bytes lengthField(std::int32_t length) {
    // The length is signed, so a test can also write a negative one.
    Bytes f(4);
    battle::net::putLE32(f.data(), length);
    return f;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Takes frames until the cutter has none left, so the queue is empty afterwards.
std::vector<Bytes> drain(FrameCutter& cutter) {
    std::vector<Bytes> out;
    while (auto f = cutter.GetRecvPacket()) out.push_back(*f);
    return out;
}

}  // namespace

TEST(FrameCutter, SeveralFramesInOneReceiveQueueInArrivalOrder) {
    const Bytes a = frame(1, 6), b = frame(44, 70), c = frame(56, 3);
    FrameCutter cutter;
    // Frames of 13, 77 and 10 bytes go in as one block of 100, so a single call has to cut all
    // three.
    const Bytes stream = join({a, b, c});
    EXPECT_EQ(cutter.MakePacket(stream.data(), stream.size()), Cut::Ok);
    EXPECT_EQ(drain(cutter), (std::vector<Bytes>{a, b, c}));
    EXPECT_EQ(cutter.remainderSize(), 0u);
}

TEST(FrameCutter, AStreamSplitAtAnyByteGivesTheSameFrames) {
    // Different fill bytes make it show if part of one frame ends up in the other.
    const Bytes a = frame(1, 6, 0x11), b = frame(49, 19, 0x22);
    const Bytes stream = join({a, b});
    // Covers every pair of cuts in the 39 bytes, including cuts inside a length field. Equal cuts,
    // or cuts at the ends, give empty pieces, which must be accepted as well.
    for (std::size_t cut1 = 0; cut1 <= stream.size(); ++cut1) {
        for (std::size_t cut2 = cut1; cut2 <= stream.size(); ++cut2) {
            SCOPED_TRACE("cuts at " + std::to_string(cut1) + " and " + std::to_string(cut2));
            FrameCutter cutter;
            ASSERT_EQ(cutter.MakePacket(stream.data(), cut1), Cut::Ok);
            ASSERT_EQ(cutter.MakePacket(stream.data() + cut1, cut2 - cut1), Cut::Ok);
            ASSERT_EQ(cutter.MakePacket(stream.data() + cut2, stream.size() - cut2), Cut::Ok);
            ASSERT_EQ(drain(cutter), (std::vector<Bytes>{a, b}));
            ASSERT_EQ(cutter.remainderSize(), 0u);
        }
    }
}

TEST(FrameCutter, OutOfRangeLengthsEndTheStreamWithNothingBuffered) {
    struct Case {
        std::int32_t length;
        Cut expected;
    };
    // Zero and negative lengths count as a broken stream, and anything from 4097 up as oversized.
    const Case cases[] = {{0, Cut::BrokenStream},    {-1, Cut::BrokenStream}, {INT32_MIN, Cut::BrokenStream},
                          {4097, Cut::Oversized}, {0x7FFFFFFF, Cut::Oversized}};
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const Bytes good = frame(5, 1);
        // The bytes after the bad length must not be needed to notice it, nor be kept as the start
        // of a frame.
        const Bytes stream = join({good, lengthField(c.length), Bytes(100, 0xAB)});
        FrameCutter cutter;
        // Fed a byte at a time: the fault shows when the fourth length byte arrives.
        Cut result = Cut::Ok;
        std::size_t fedAtFault = 0;
        for (std::size_t i = 0; i < stream.size() && result == Cut::Ok; ++i) {
            result = cutter.MakePacket(stream.data() + i, 1);
            fedAtFault = i + 1;
        }
        EXPECT_EQ(result, c.expected);
        // The good frame is 8 bytes long, so the fault has to show at byte 12, the last of the bad
        // length field.
        EXPECT_EQ(fedAtFault, good.size() + 4);
        EXPECT_EQ(cutter.remainderSize(), 0u);
        EXPECT_EQ(drain(cutter), std::vector<Bytes>{good}) << "what came before the fault stays";
    }
}

TEST(FrameCutter, TheLargestFrameIsCollectedWhole) {
    // 4096 bytes in all is the largest length accepted, one below the 4097 refused above. It
    // arrives as four pieces of 1000 and one of 96, so the cutter has to hold it until the last.
    const Bytes big = frame(44, 4096 - 7);
    FrameCutter cutter;
    for (std::size_t at = 0; at < big.size(); at += 1000)
        ASSERT_EQ(cutter.MakePacket(big.data() + at, std::min<std::size_t>(1000, big.size() - at)), Cut::Ok);
    EXPECT_EQ(drain(cutter), std::vector<Bytes>{big});
}

TEST(FrameCutter, FramesWithoutARecordByteAreDroppedAndTheNextIsRead) {
    const Bytes next = frame(42, 2);
    struct Case {
        std::string name;
        Bytes stream;
    };
    // These lengths are skipped and the stream goes on. For 1 and 3 the cutter must still step
    // over all four bytes of the field; skipping just the stated count would leave it inside the
    // field, and the next frame would be misread.
    const Case cases[] = {
        {"length 7, header and trailer only", join({lengthField(7), Bytes{42, 0xFF, 0xFF}, next})},
        {"length 4, the field alone", join({lengthField(4), next})},
        {"length 1, shorter than its own field", join({lengthField(1), next})},
        {"length 3", join({lengthField(3), next})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result must not depend on where the data is split, even if the short length itself
        // arrives in two parts.
        for (std::size_t split = 0; split <= c.stream.size(); ++split) {
            FrameCutter cutter;
            ASSERT_EQ(cutter.MakePacket(c.stream.data(), split), Cut::Ok);
            ASSERT_EQ(cutter.MakePacket(c.stream.data() + split, c.stream.size() - split), Cut::Ok);
            ASSERT_EQ(drain(cutter), std::vector<Bytes>{next}) << "split at " << split;
        }
    }
}

TEST(FrameCutter, AFloodOfFramesBeyondTheQueueBoundEndsTheStream) {
    const Bytes one = frame(84, 15);
    Bytes stream;
    // One frame more than the queue takes. The last one is refused with QueueFull, and the count
    // stays at the bound.
    for (std::size_t i = 0; i < FrameCutter::kMaxQueuedFrames + 1; ++i) stream.insert(stream.end(), one.begin(), one.end());
    FrameCutter cutter;
    EXPECT_EQ(cutter.MakePacket(stream.data(), stream.size()), Cut::QueueFull);
    EXPECT_EQ(cutter.queuedFrames(), FrameCutter::kMaxQueuedFrames);
}

TEST(FrameCutter, ClearDropsTheQueueAndTheRemainder) {
    const Bytes a = frame(1, 6);
    // A whole frame and the first 5 bytes of another, so that both the queue and the remainder
    // have something to drop.
    const Bytes stream = join({a, Bytes(a.begin(), a.begin() + 5)});
    FrameCutter cutter;
    ASSERT_EQ(cutter.MakePacket(stream.data(), stream.size()), Cut::Ok);
    ASSERT_EQ(cutter.queuedFrames(), 1u);
    ASSERT_EQ(cutter.remainderSize(), 5u);
    cutter.Clear();
    EXPECT_EQ(cutter.queuedFrames(), 0u);
    EXPECT_EQ(cutter.remainderSize(), 0u);
    // If the 5 old bytes had stayed, their length field of 13 would take in the first 8 bytes of
    // this frame, and the result would be a mixed one.
    ASSERT_EQ(cutter.MakePacket(a.data(), a.size()), Cut::Ok);
    EXPECT_EQ(drain(cutter), std::vector<Bytes>{a}) << "no stale half frame in front of the new stream";
}
