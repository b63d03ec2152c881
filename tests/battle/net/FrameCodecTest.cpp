// Writing a frame around a record and reading one back: the size limit on both sides, the
// dump for a record whose first byte disagrees with the frame's id, and no read past the
// frame whatever its length field says.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/net/ByteCodec.h"
#include "battle/net/FrameCodec.h"

using namespace battle::net;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The sink keeps a pointer to this object, so the object must outlive each use of the sink. Every
// line is copied into a string, because the view need not stay valid after the call.
struct LogLines {
    std::vector<std::string> lines;
    PacketLog sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

}  // namespace

TEST(FrameCodec, AFrameIsLengthIdRecordAndTrailer) {
    const Bytes record = {4, 10, 0, 0, 0};
    const auto f = BuildFrame(4, record.data(), record.size());
    ASSERT_TRUE(f);
    // The length counts the whole frame, itself included: 4 for the length, 1 for the id, 5 for
    // the record and 2 for the trailer make 12, lowest byte first.
    EXPECT_EQ(*f, (Bytes{12, 0, 0, 0, 4, 4, 10, 0, 0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(BuildFrame(0x1FF, record.data(), record.size())->at(4), 0xFF) << "the id's low byte";
    // An empty record gives no frame, as the reader needs a first record byte to compare with the
    // id.
    EXPECT_FALSE(BuildFrame(4, nullptr, 0));
}

TEST(FrameCodec, TheWriterStopsBelowTheFrameLimit) {
    // A frame adds 7 bytes to its record. 4088 gives 4095, the largest the writer makes; 4089
    // would give 4096 and is refused.
    const Bytes largest(4088, 44);
    const auto f = BuildFrame(44, largest.data(), largest.size());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), 4095u);
    EXPECT_EQ(getLE32(f->data()), 4095);
    const Bytes tooLarge(4089, 44);
    EXPECT_FALSE(BuildFrame(44, tooLarge.data(), tooLarge.size()));
}

TEST(FrameCodec, ReadingGivesBackTheRecordOfAWrittenFrame) {
    for (std::size_t length : {1u, 19u, 421u, 4088u}) {
        Bytes record(length, 7);
        // The first byte repeats the frame's id; otherwise the reader would write its dump and the
        // log would not stay empty.
        record[0] = 49;
        LogLines log;
        const auto f = BuildFrame(49, record.data(), record.size());
        ASSERT_TRUE(f);
        const auto back = ReadFrame(f->data(), f->size(), log.sink());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, record);
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(FrameCodec, ARecordWhoseFirstByteDiffersIsDumpedAndStillDelivered) {
    const Bytes record = {1, 0, 12, 0, 0, 0};
    auto f = *BuildFrame(26, record.data(), record.size());
    LogLines log;
    const auto back = ReadFrame(f.data(), f.size(), log.sink());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);
    // The packet length is 6 + 7 = 13, and "26,1" is the frame's id and the record's first byte.
    // The bytes are written in decimal with nothing between them, so 1, 0, 12, 0, 0, 0 becomes
    // 1012000.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"packet type different error!!", "packet length : 13",
                                                   "data length : 6", "26,1", "original data", "1012000",
                                                   "crypt data", "1012000", ""}));
}

TEST(FrameCodec, MalformedFramesGiveNoRecordAndNeverReadPastTheirBytes) {
    struct Case {
        std::string name;
        Bytes bytes;
        std::vector<std::string> log;
    };
    // Takes the bytes by value, so each case changes its own copy and ok stays a valid frame.
    auto withLength = [](Bytes b, std::int32_t length) {
        putLE32(b.data(), length);
        return b;
    };
    const Bytes ok = *BuildFrame(5, Bytes{5}.data(), 1);
    // The logs tell the refusals apart. Input too short for a record is silent, a length out of
    // range gives two lines, and 4000 is within the limit, so just the mismatch with the 8 bytes
    // present is logged.
    const Case cases[] = {
        {"fewer than four bytes", Bytes{8, 0}, {}},
        {"length 7", withLength(Bytes{7, 0, 0, 0, 5, 0xFF, 0xFF}, 7), {}},
        {"length above the limit",
         withLength(ok, 4097),
         {"packet length :4097 recvbuffer length : 8", "packet length max or minus"}},
        {"negative length", withLength(ok, -2), {"packet length :-2 recvbuffer length : 8", "packet length max or minus"}},
        {"length beyond the bytes", withLength(ok, 4000), {"packet length :4000 recvbuffer length : 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of exactly the given size, so a sanitizer build flags any read past it.
        const auto* heap = new std::uint8_t[c.bytes.size()];
        std::copy(c.bytes.begin(), c.bytes.end(), const_cast<std::uint8_t*>(heap));
        LogLines log;
        // EXPECT does not leave the test on failure, so the buffer is still freed below.
        EXPECT_FALSE(ReadFrame(heap, c.bytes.size(), log.sink()));
        EXPECT_EQ(log.lines, c.log);
        delete[] heap;
    }
}

TEST(FrameCodec, ALongerBufferIsLoggedAndReadByTheLengthField) {
    // A two-byte record makes a frame of 9 bytes, and the added byte makes the buffer 10. The
    // surplus must not end up in the record.
    Bytes f = *BuildFrame(5, Bytes{5, 9}.data(), 2);
    f.push_back(0xEE);
    LogLines log;
    const auto back = ReadFrame(f.data(), f.size(), log.sink());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (Bytes{5, 9}));
    EXPECT_EQ(log.lines, std::vector<std::string>{"packet length :9 recvbuffer length : 10"});
}
