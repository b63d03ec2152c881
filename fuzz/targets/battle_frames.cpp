// Arbitrary byte streams, cut at arbitrary receive boundaries, through the frame cutter, the
// frame reader and every record decoder. Build (standard library only):
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I. fuzz/battle_frames_fuzz.cpp battle/net/*.cpp
//
// Input: the first byte seeds the receive sizes (1 to 1024 bytes, the socket read's size);
// the rest is the stream.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/net/ConvertingData.h"
#include "battle/net/FrameCodec.h"
#include "battle/net/FrameCutter.h"
#include "battle/net/Network_Constants.h"
#include "battle/net/NetworkRecords.h"

using namespace battle::net;

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

template <class T>
void decodeAs(const std::vector<std::uint8_t>& record) {
    const auto r = ConvertingData::RawDeserializeEx<T>(record);
    check(r.has_value() == (record.size() >= T::kSize));
    if (r) {
        const auto again = ConvertingData::RawSerializeEx(*r);
        check(again.size() == T::kSize);
        for (std::size_t i = 0; i < T::kSize; ++i) check(again[i] == record[i]);
    }
}

template <class... T>
void decodeAll(const std::vector<std::uint8_t>& record, std::tuple<T...>*) {
    (decodeAs<T>(record), ...);
}

// One decoder per record, picked by the record's first byte as the dispatcher picks it; over
// many inputs every decoder gets its share.
template <class... T, std::size_t... I>
void decodeOne(const std::vector<std::uint8_t>& record, std::size_t which, std::tuple<T...>*,
               std::index_sequence<I...>) {
    ((which == I ? decodeAs<T>(record) : void()), ...);
}

void decodeByFirstByte(const std::vector<std::uint8_t>& record) {
    if (record.empty()) return;
    constexpr std::size_t count = std::tuple_size_v<AllRecordTypes>;
    decodeOne(record, record[0] % count, static_cast<AllRecordTypes*>(nullptr), std::make_index_sequence<count>{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::uint32_t seed = data[0] * 2654435761u + 1;
    const std::uint8_t* stream = data + 1;
    std::size_t left = size - 1;

    std::size_t logged = 0;
    const PacketLog log = [&](std::string_view line) { logged += line.size(); };

    FrameCutter cutter;
    while (left > 0) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(left, 1 + (seed >> 16) % 1024);
        const auto result = cutter.MakePacket(stream, chunk);
        stream += chunk;
        left -= chunk;
        check(cutter.remainderSize() < static_cast<std::size_t>(Network_Constants::MAX_PACKET_LEN));
        check(cutter.queuedFrames() <= FrameCutter::kMaxQueuedFrames);
        // The reader takes frames as the dispatcher would; a fault ends the connection and
        // the next one starts clean.
        while (auto frame = cutter.GetRecvPacket()) {
            check(frame->size() >= 8 && frame->size() <= 4096);
            const auto record = ReadFrame(frame->data(), frame->size(), log);
            check(record.has_value());
            check(record->size() == frame->size() - 7);
            decodeByFirstByte(*record);
        }
        if (result != FrameCutter::CutResult::Ok) cutter.Clear();
    }

    // The reader alone, on the raw input as one "frame" of any shape.
    if (const auto record = ReadFrame(data, size, log)) {
        check(record->size() + 7 <= size);
        decodeByFirstByte(*record);
    }
    // Records built from the input and framed again round-trip through the reader.
    if (auto frame = BuildFrame(data[0], data, size)) {
        const auto back = ReadFrame(frame->data(), frame->size(), log);
        check(back && back->size() == size);
    }
    return 0;
}
