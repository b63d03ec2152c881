// Every battle record against its wire layout, written out here field by field (offset and
// kind): a record is filled with a distinct value per field, encoded, and compared byte for
// byte; the same bytes decode back to the same record. A field in the wrong order, of the
// wrong width or byte order, or a record of the wrong size fails by name.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "battle/net/NetworkRecords.h"

using namespace battle::net;

namespace {

// Field 0 gives 0x10, field 1 gives 0x11 and so on, so two neighbouring byte fields that swap
// places no longer match.
std::uint8_t byteValue(std::size_t field) { return static_cast<std::uint8_t>(0x10 + field); }
// The multiplier makes the four bytes of a value uneven, so reversed byte order shows: field 1
// gives 2 * 0x01000193 = 0x02000326, whose bytes are 26 03 00 02 low byte first. The arithmetic is
// unsigned, so a large field number wraps instead of overflowing a signed int.
std::int32_t intValue(std::size_t field, std::size_t element = 0) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(field + 1) * 0x01000193u + element * 7u);
}
// Each field starts 31 further on than the one before, so two text fields of equal width hold
// different bytes. Field 2 starts at 2 * 31 + 0 + 1 = 63; sums above 255 wrap in the cast.
std::uint8_t arrayByte(std::size_t field, std::size_t element) {
    return static_cast<std::uint8_t>(field * 31 + element + 1);
}

// Builds the record that expectedBytes describes. Both sides number the fields from 0 and take
// values from the same three helpers, so they agree only if fields() lists the members in the
// order of the layout string.
template <class T>
T filled() {
    T record{};
    std::size_t k = 0;
    // The lambda takes its arguments by auto&, so fields() has to hand out references to the
    // members of record. The comma fold visits them left to right, which is what ties k to field
    // order.
    std::apply(
        [&](auto&... f) {
            (
                [&](auto& field) {
                    using F = std::remove_cvref_t<decltype(field)>;
                    // The two scalar types must be ruled out first: the later branches name
                    // F::value_type, which a plain integer does not have, and if constexpr leaves
                    // those branches uninstantiated for scalars.
                    if constexpr (std::is_same_v<F, std::uint8_t>) {
                        field = byteValue(k);
                    } else if constexpr (std::is_same_v<F, std::int32_t>) {
                        field = intValue(k);
                    } else if constexpr (std::is_same_v<typename F::value_type, std::uint8_t>) {
                        for (std::size_t j = 0; j < field.size(); ++j) field[j] = arrayByte(k, j);
                    } else {
                        for (std::size_t j = 0; j < field.size(); ++j) field[j] = intValue(k, j);
                    }
                    // An array counts as one field whatever its length, just as one layout item
                    // does in expectedBytes.
                    ++k;
                }(f),
                ...);
        },
        record.fields());
    return record;
}

// Stores v low byte first on a machine of any byte order. at() throws when an offset runs past the
// record size, so a layout row that is too long for its size cannot write outside the buffer.
void putLittle(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) out.at(at + b) = static_cast<std::uint8_t>(u >> (8 * b));
}

// "0:b 1:i 5:a50 55:i4": offset and kind of each field in order (b byte, i int32, aN N bytes,
// iN N int32). The expected bytes of filled<T>().
std::vector<std::uint8_t> expectedBytes(std::size_t size, const std::string& layout) {
    // Bytes that no layout item covers stay zero.
    std::vector<std::uint8_t> out(size, 0);
    std::istringstream in(layout);
    std::string item;
    std::size_t k = 0;
    while (in >> item) {
        // "5:a50" splits into offset 5 and kind "a50".
        const auto colon = item.find(':');
        const std::size_t at = std::stoul(item.substr(0, colon));
        const std::string kind = item.substr(colon + 1);
        if (kind == "b") {
            out.at(at) = byteValue(k);
        } else if (kind == "i") {
            putLittle(out, at, intValue(k));
        } else if (kind[0] == 'a') {
            const std::size_t n = std::stoul(kind.substr(1));
            for (std::size_t j = 0; j < n; ++j) out.at(at + j) = arrayByte(k, j);
        } else {
            // Reached by kinds such as "i4", since a bare "i" was matched above. Elements lie four
            // bytes apart: "5:i4" as field 2 fills bytes 5 to 20 with 0x030004B9, 0x030004C0 and
            // so on, each 7 more than the last.
            const std::size_t n = std::stoul(kind.substr(1));
            for (std::size_t j = 0; j < n; ++j) putLittle(out, at + 4 * j, intValue(k, j));
        }
        ++k;
    }
    return out;
}

// One row of the table. The record type itself is hidden inside the three functions, which lets
// rows for different types share one vector and one test loop.
struct LayoutCase {
    std::string name;
    std::size_t size;
    std::string layout;
    std::function<std::vector<std::uint8_t>()> encodeFilled;
    std::function<bool(const std::vector<std::uint8_t>&)> decodesToFilled;
    std::function<bool(const std::vector<std::uint8_t>&)> refusesShort;
};

// Makes a row for T. The lambdas capture nothing; they reach the record type through the template
// parameter alone.
template <class T>
LayoutCase layout(std::string name, std::size_t size, std::string fields) {
    return LayoutCase{std::move(name), size, std::move(fields),
                      [] { return ConvertingData::RawSerializeEx(filled<T>()); },
                      [](const std::vector<std::uint8_t>& bytes) {
                          // Records are compared through their encoded bytes, so no equality
                          // operator is needed. The result means something only once the encoding
                          // itself has been checked, which the test does first.
                          auto r = ConvertingData::RawDeserializeEx<T>(bytes);
                          return r && ConvertingData::RawSerializeEx(*r) == ConvertingData::RawSerializeEx(filled<T>());
                      },
                      [](const std::vector<std::uint8_t>& bytes) {
                          // Passes the full buffer but claims one byte less, so the decoder has to
                          // judge by the length it is given. The bytes must not be empty, or
                          // size() - 1 would wrap; the one-byte ST_COMMAND gives a length of 0.
                          return !ConvertingData::RawDeserializeEx<T>(bytes.data(), bytes.size() - 1);
                      }};
}

// The table is built on the first call and shared afterwards. Fields are packed with no padding,
// so each offset is the previous offset plus its width, and the last one ends at the size: in
// ST_LOGIN, 101 + 50 = 151, and 151 + 1 = 152.
const std::vector<LayoutCase>& cases() {
    static const std::vector<LayoutCase> all = {
        layout<ST_COMMAND>("ST_COMMAND", 1, "0:b"),
        layout<ST_VERSION>("ST_VERSION", 5, "0:b 1:i"),
        layout<ST_LOGIN>("ST_LOGIN", 152, "0:b 1:a50 51:a50 101:a50 151:b"),
        layout<ST_MAKE_ROOM>("ST_MAKE_ROOM", 105, "0:b 1:b 2:b 3:b 4:b 5:a100"),
        layout<ST_BATTLE_ANSWER>("ST_BATTLE_ANSWER", 52, "0:b 1:b 2:a50"),
        layout<ST_LOGIN_RESULT>("ST_LOGIN_RESULT", 6, "0:b 1:b 2:i"),
        layout<ST_SERVER_INFO>("ST_SERVER_INFO", 55, "0:b 1:a50 51:i"),
        layout<ST_NOTICE>("ST_NOTICE", 2, "0:b 1:b"),
        layout<ST_MAKE_ROOM_RESULT>("ST_MAKE_ROOM_RESULT", 207, "0:b 1:b 2:b 3:i 7:a100 107:a50 157:a50"),
        layout<ST_BATTLE_READY>("ST_BATTLE_READY", 112, "0:b 1:b 2:i 6:b 7:a50 57:i 61:b 62:a50"),
        layout<ST_BATTLE_COUNT>("ST_BATTLE_COUNT", 2, "0:b 1:b"),
        layout<ST_BATTLE_QUESTION>("ST_BATTLE_QUESTION", 70,
                                   "0:b 1:b 2:b 3:b 4:b 5:b 6:b 7:b 8:b 9:b 10:b 11:b 12:b 13:b 14:b 15:b 16:b "
                                   "17:b 18:b 19:a50 69:b"),
        layout<ST_BATTLE_FIXED_ALPHABET>("ST_BATTLE_FIXED_ALPHABET", 53, "0:b 1:b 2:b 3:a50"),
        layout<ST_BATTLE_TIME>("ST_BATTLE_TIME", 2, "0:b 1:b"),
        layout<ST_BATTLE_ANSWER_ACK>("ST_BATTLE_ANSWER_ACK", 19, "0:b 1:i 5:b 6:i 10:i 14:i 18:b"),
        layout<ST_BATTLE_AWARD>("ST_BATTLE_AWARD", 3, "0:b 1:b 2:b"),
        layout<ST_TEST_DATA>("ST_TEST_DATA", 15, "0:b 1:i 5:b 6:b 7:b 8:b 9:b 10:b 11:b 12:b 13:b 14:b"),
        layout<ST_COMMAND_ROOM>("ST_COMMAND_ROOM", 5, "0:b 1:i"),
        layout<ST_JOIN_ROOM>("ST_JOIN_ROOM", 5, "0:b 1:i"),
        layout<ST_ROOM_READY>("ST_ROOM_READY", 7, "0:b 1:i 5:b 6:b"),
        layout<ST_ITEM_EQUIP>("ST_ITEM_EQUIP", 3, "0:b 1:b 2:b"),
        layout<ST_ITEM_RELEASE>("ST_ITEM_RELEASE", 3, "0:b 1:b 2:b"),
        layout<ST_ITEM_BUY>("ST_ITEM_BUY", 4, "0:b 1:b 2:b 3:b"),
        layout<ST_PUZZLE_CLICK>("ST_PUZZLE_CLICK", 6, "0:b 1:i 5:b"),
        layout<ST_ITEM_ATTACK>("ST_ITEM_ATTACK", 6, "0:b 1:i 5:b"),
        layout<ST_COMMAND_RESULT>("ST_COMMAND_RESULT", 2, "0:b 1:b"),
        layout<ST_SERVER_STATUS>("ST_SERVER_STATUS", 17, "0:b 1:i 5:i 9:i 13:i"),
        layout<ST_ALL_SERVER_COUNT>("ST_ALL_SERVER_COUNT", 5, "0:b 1:i"),
        layout<ST_REQUEST_SERVER_STATUS>("ST_REQUEST_SERVER_STATUS", 5, "0:b 1:i"),
        layout<ST_USER_ITEM>("ST_USER_ITEM", 6, "0:b 1:b 2:b 3:b 4:b 5:b"),
        layout<ST_JOIN_ROOM_RESULT>("ST_JOIN_ROOM_RESULT", 108, "0:b 1:b 2:b 3:i 7:b 8:a100"),
        layout<ST_ROOM_USER_INFO>("ST_ROOM_USER_INFO", 104, "0:b 1:b 2:a50 52:a50 102:b 103:b"),
        layout<ST_EXIT_ROOM_USER_INFO>("ST_EXIT_ROOM_USER_INFO", 52, "0:b 1:b 2:a50"),
        layout<ST_ROOM_KING_CHANGE>("ST_ROOM_KING_CHANGE", 6, "0:b 1:i 5:b"),
        layout<ST_BATTLE_CORRECT>("ST_BATTLE_CORRECT", 6, "0:b 1:i 5:b"),
        layout<ST_BATTLE_ATTACK>("ST_BATTLE_ATTACK", 10, "0:b 1:i 5:i 9:b"),
        layout<ST_BATTLE_CHAR_INFO>("ST_BATTLE_CHAR_INFO", 6, "0:b 1:i 5:b"),
        layout<ST_GAME_START>("ST_GAME_START", 30, "0:b 1:i 5:a25"),
        layout<ST_ITEM_PUZZLE>("ST_ITEM_PUZZLE", 5, "0:b 1:b 2:b 3:b 4:b"),
        layout<ST_GAME_TURN>("ST_GAME_TURN", 6, "0:b 1:i 5:b"),
        layout<ST_PUZZLE_CLICK_USER>("ST_PUZZLE_CLICK_USER", 8, "0:b 1:i 5:b 6:b 7:b"),
        layout<ST_PUZZLE_LINE_SUCCESS>("ST_PUZZLE_LINE_SUCCESS", 21, "0:b 1:i 5:i4"),
        layout<ST_USER_ATTACK_CHANCE>("ST_USER_ATTACK_CHANCE", 51, "0:b 1:a50"),
        layout<ST_OBTAIN_ITEM>("ST_OBTAIN_ITEM", 5, "0:b 1:b 2:b 3:b 4:b"),
        layout<ST_ITEM_ATTACK_RESULT>("ST_ITEM_ATTACK_RESULT", 3, "0:b 1:b 2:b"),
        layout<ST_ITEM_ATTACK_RESULT_FINISH>("ST_ITEM_ATTACK_RESULT_FINISH", 3, "0:b 1:b 2:b"),
        layout<ST_ITEM_REMOVE_DEFENSE>("ST_ITEM_REMOVE_DEFENSE", 4, "0:b 1:b 2:b 3:b"),
        layout<ST_ITEM_ATTACK_DEFENSE>("ST_ITEM_ATTACK_DEFENSE", 2, "0:b 1:b"),
        layout<ST_BINGO>("ST_BINGO", 105, "0:b 1:i 5:a50 55:a50"),
        layout<ST_GAME_RESULT>("ST_GAME_RESULT", 421,
                               "0:b 1:i 5:a50 55:a50 105:a50 155:a50 205:a50 255:a50 305:a50 355:a50 405:i 409:i "
                               "413:i 417:i"),
    };
    return all;
}

}  // namespace

TEST(RecordLayout, EveryRecordEncodesAndDecodesToItsWireLayout) {
    // A type added to AllRecordTypes needs a row in cases() as well, or the test stops here.
    ASSERT_EQ(cases().size(), std::tuple_size_v<AllRecordTypes>) << "a record type without a layout row";
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        const auto expected = expectedBytes(c.size, c.layout);
        const auto encoded = c.encodeFilled();
        // Has to stop the test on a mismatch, because the loop below indexes both buffers up to
        // c.size without a bounds check.
        ASSERT_EQ(encoded.size(), c.size);
        for (std::size_t i = 0; i < c.size; ++i) ASSERT_EQ(encoded[i], expected[i]) << "byte " << i;
        EXPECT_TRUE(c.decodesToFilled(expected));
        auto longer = expected;
        longer.push_back(0xEE);
        EXPECT_TRUE(c.decodesToFilled(longer)) << "bytes past the record are ignored";
        EXPECT_TRUE(c.refusesShort(expected)) << "one byte short is no record";
    }
}

TEST(RecordLayout, FreshRecordsAreAllZeroAtTheirExactSize) {
    // The command byte is zero too: a new record does not know its own command, so the sender must
    // set nProtoclType.
    EXPECT_EQ(ConvertingData::RawSerializeEx(ST_LOGIN{}), std::vector<std::uint8_t>(152, 0));
    EXPECT_EQ(ConvertingData::RawSerializeEx(ST_MAKE_ROOM_RESULT{}).size(), 207u);
}

// The table above fills fields by position and never mentions a member name. This test ties names
// to offsets, which catches two members of the same kind listed under each other's place.
TEST(RecordLayout, NamedFieldsSitAtTheirOffsets) {
    // The odd-offset int32 fields of the answer verdict, spelled out.
    const std::vector<std::uint8_t> ack = {49, 0x78, 0x56, 0x34, 0x12, 1, 0xFF, 0xFF, 0xFF, 0xFF,
                                           7,  0,    0,    0,    60,   0, 0,    0,    25};
    // Bytes 1 to 4 read low byte first as 0x12345678, and the four 0xFF at 6 to 9 as -1, so the
    // socket fields are signed. The 60 at offset 14 is the hit points, the 25 at offset 18 the
    // damage.
    const auto r = ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER_ACK>(ack);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nProtoclType, SC_BATTLE_ANSWER);
    EXPECT_EQ(r->nSocketID_Answer, 0x12345678);
    EXPECT_EQ(r->nCorrect, 1);
    EXPECT_EQ(r->nSocketID_Attack, -1);
    EXPECT_EQ(r->nSocketID_ShotBy, 7);
    EXPECT_EQ(r->nShotByHP, 60);
    EXPECT_EQ(r->nDamage, 25);

    // Pins the constants as well as the layout: command 4 in the first byte, then version 10 as an
    // int32. Changing NET_VERSION means changing the expected bytes here.
    ST_VERSION version;
    version.nProtoclType = CS_VERSION;
    version.nVersion = Network_Constants::NET_VERSION;
    EXPECT_EQ(ConvertingData::RawSerializeEx(version), (std::vector<std::uint8_t>{4, 10, 0, 0, 0}));

    // ST_LOGIN_RESULT takes 6 bytes, with its int32 at 2 to 5, so the last byte of that number is
    // absent. The decoder must return nothing rather than a partly filled record.
    const std::vector<std::uint8_t> loginShort = {SC_LOGIN, 0, 1, 0, 0};
    EXPECT_FALSE(ConvertingData::RawDeserializeEx<ST_LOGIN_RESULT>(loginShort)) << "a 5-byte login answer";
}

TEST(RecordText, TextsFillFromTheFirstByteAndReadBackWithOrWithoutTheZeros) {
    ST_MAKE_ROOM room;
    ASSERT_TRUE(ConvertingData::SetText(room.szTitle, "room"));
    // szTitle begins at offset 5, after five single-byte fields, so "room" takes bytes 5 to 8 and
    // the first zero is byte 9.
    const auto bytes = ConvertingData::RawSerializeEx(room);
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 9), "room");
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(ConvertingData::GetText(room.szTitle, true), "room");
    // With false the whole 100-byte field comes back: 4 letters and 96 zeros.
    EXPECT_EQ(ConvertingData::GetText(room.szTitle, false), std::string("room") + std::string(96, '\0'));

    ST_BATTLE_ANSWER answer;
    // Exactly the width of szAnswer, so the reader has to stop at the end of the field and not
    // search for a zero.
    const std::string fifty(50, 'q');
    ASSERT_TRUE(ConvertingData::SetText(answer.szAnswer, fifty));
    EXPECT_EQ(ConvertingData::GetText(answer.szAnswer, true), fifty) << "a full field has no terminator";

    // The field still holds the fifty letters from the call before, so the empty result below
    // shows that a refused text also clears what was there.
    ASSERT_FALSE(ConvertingData::SetText(answer.szAnswer, fifty + "q"));
    EXPECT_EQ(ConvertingData::GetText(answer.szAnswer, true), "") << "a text that does not fit leaves nothing";

    IdText empty{};
    EXPECT_EQ(ConvertingData::GetText(empty, true), "");
}
