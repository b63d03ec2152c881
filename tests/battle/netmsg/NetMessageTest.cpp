// The message framework's bytes on the wire: frames and bodies byte for byte, every kind back
// again, the encoder's refusals and the decoder's tolerant reads.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/netmsg/NetMessage.h"

using namespace battle::netmsg;

namespace {

const std::array<std::uint8_t, 4> kZeroKey{0, 0, 0, 0};

Bytes bodyBytes(const NetMessageData& data) {
    NetMessageEncoder e;
    data.OnEncode(e);
    Bytes all = e.GetMesssgeData();
    return Bytes(all.begin() + 4, all.end());
}

NetMessageData decodeBody(const Bytes& body) {
    NetMessageDecoder d(body);
    NetMessageData data;
    data.OnDecode(d);
    return data;
}

}  // namespace

TEST(NetMessageWire, EmptyBodyIsASeventeenByteFrame) {
    NetMessageObject m;
    m.signature = 0x80;
    m.sendPacketId = 1;
    m.recvPacketId = -1;
    m.channelId = 2;
    m.machineId = 3;
    m.msgType = 4;
    const Bytes frame = EncodeFrame(m, kZeroKey);
    const Bytes expected{13, 0, 0, 0, 0x80, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 3, 4, 0};
    EXPECT_EQ(frame, expected);

    NetMessageDecoder d(Bytes(frame.begin() + 4, frame.end()));
    NetMessageObject back;
    back.OnDecode(d);
    EXPECT_EQ(back.signature, 0x80);
    EXPECT_EQ(back.sendPacketId, 1);
    EXPECT_EQ(back.recvPacketId, -1);
    EXPECT_EQ(back.Type(), 4u);
    EXPECT_EQ(back.GetMessageType(), 4);
    EXPECT_EQ(back.Data().DataNum(), 0u);
}

TEST(NetMessageWire, GoldenItemBytes) {
    struct Case {
        const char* name;
        NetValue value;
        Bytes bytes;
    };
    const std::vector<Case> cases{
        {"abc", std::string("abc"), {18, 3, 0, 0, 0, 0x61, 0x62, 0x63}},
        {"empty text", std::string(), {18, 0, 0, 0, 0}},
        {"empty bytes", Bytes{}, {1, 0, 0, 0, 0}},
        {"true", true, {3, 1}},
        {"false", false, {3, 0}},
        {"minus two", std::int32_t{-2}, {9, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"no value", NetNoValue{}, {2}},
        {"ascii char", char16_t{u'A'}, {4, 0x41}},
        {"hangul char", char16_t{u'\uAC00'}, {4, 0xEA, 0xB0, 0x80}},
        {"uint16", std::uint16_t{0x1234}, {8, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        NetMessageData data;
        data.Append(c.value);
        Bytes expected{1};
        expected.insert(expected.end(), c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(bodyBytes(data), expected) << c.name;
    }
}

TEST(NetMessageWire, ReceivedOddities) {
    // A boolean byte other than 0 or 1 is true in a body, but the decoder's own read wants 1.
    NetMessageData b = decodeBody({1, 3, 2});
    EXPECT_TRUE(b.GetBoolean());
    NetMessageDecoder d(Bytes{2});
    EXPECT_FALSE(d.ReadBoolean());

    // Unknown codes, decimals and dates add no value and the next byte is the next code.
    struct Case {
        Bytes body;
        std::size_t values;
    };
    for (const auto& c : std::vector<Case>{{{2, 20, 9, 7, 0, 0, 0}, 1}, {{3, 15, 16, 6, 9}, 1}, {{1, 2}, 0}}) {
        NetMessageData data = decodeBody(c.body);
        EXPECT_EQ(data.DataNum(), c.values);
    }
    NetMessageData data = decodeBody({2, 20, 9, 7, 0, 0, 0});
    EXPECT_EQ(data.GetInt(), 7);
    EXPECT_EQ(data.GetInt(), 0) << "past the end";
    EXPECT_EQ(data.GetString(), "");
    EXPECT_FALSE(data.GetByteArray().has_value());
}

// A received character takes the bytes its first byte announces; anything but a well-formed
// character of one UTF-16 unit reads as U+FFFD, a value the encoder can carry on.
TEST(NetMessageWire, ReceivedCharacters) {
    struct Case {
        const char* name;
        Bytes bytes;  // after the type code
        char16_t expected;
    };
    const std::vector<Case> cases{
        {"ascii", {0x41}, u'A'},
        {"hangul", {0xEA, 0xB0, 0x80}, u'\uAC00'},
        {"a stray continuation", {0x80}, u'\uFFFD'},
        {"a broken continuation", {0xC3, 0x28}, u'\uFFFD'},
        {"an overlong NUL", {0xE0, 0x80, 0x80}, u'\uFFFD'},
        {"a surrogate half", {0xED, 0xA0, 0x80}, u'\uFFFD'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes body{2, 4};
        body.insert(body.end(), c.bytes.begin(), c.bytes.end());
        body.insert(body.end(), {3, 1});
        NetMessageData data = decodeBody(body);
        ASSERT_EQ(data.DataNum(), 2u);
        EXPECT_EQ(data.GetData(0), NetValue(c.expected));
        EXPECT_EQ(data.GetData(1), NetValue(true)) << "the next value starts after the character";
        EXPECT_NO_THROW(bodyBytes(data));
    }
    EXPECT_THROW(decodeBody({1, 4, 0xF0, 0x9F, 0x8E, 0xAE}), NetMessageError) << "two UTF-16 units";
}

TEST(NetMessageWire, ScramblingSkipsThePrefixAndUndoesItself) {
    const std::array<std::uint8_t, 4> key{0x11, 0x22, 0x33, 0x44};
    NetMessageObject m;
    m.signature = 0x80;
    m.recvPacketId = 0x01020304;
    const Bytes plain = EncodeFrame(m, kZeroKey);
    const Bytes scrambled = EncodeFrame(m, key);
    ASSERT_EQ(plain.size(), scrambled.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 4, scrambled.begin()));
    EXPECT_EQ(scrambled[4], 0x80 ^ 0x11);
    EXPECT_EQ(scrambled[4 + 5], 0x04 ^ 0x22);

    NetMessageEncoder e;
    m.OnEncode(e);
    e.Encrypt(key);
    e.Encrypt(key);
    e.CommitPacket();
    EXPECT_EQ(e.GetMesssgeData(), plain);
}

TEST(NetMessageWire, WideTextFields) {
    struct Case {
        const char* name;
        bool terminated;
        std::u16string text;
        std::int32_t len;
        Bytes bytes;
    };
    const std::vector<Case> cases{
        {"exact length keeps a NUL", false, u"abc", 3, {'a', 0, 'b', 0, 'c', 0, 0, 0}},
        {"filled", false, u"abc", 5, {'a', 0, 'b', 0, 'c', 0, 0, 0, 0, 0}},
        {"cut", false, u"abcde", 2, {'a', 0, 'b', 0}},
        {"z cut to len - 1", true, u"abcde", 3, {'a', 0, 'b', 0, 0, 0}},
        {"z short", true, u"ab", 5, {'a', 0, 'b', 0, 0, 0}},
    };
    for (const auto& c : cases) {
        NetMessageEncoder e;
        if (c.terminated)
            e.WriteWStringz(c.text, c.len);
        else
            e.WriteWString(c.text, c.len);
        const Bytes all = e.GetMesssgeData();
        EXPECT_EQ(Bytes(all.begin() + 4, all.end()), c.bytes) << c.name;
    }
    NetMessageDecoder d(Bytes{'a', 0, 'b', 0, 0, 0, 'c', 0});
    EXPECT_EQ(d.ReadWStringz(0), u"ab");
    EXPECT_EQ(d.offSet(), 6);
    EXPECT_EQ(d.ReadWString(1), u"c");
}

TEST(NetMessageWire, ShortReadsYieldZeroAndStillAdvance) {
    NetMessageDecoder d(Bytes{0x11, 0x22});
    EXPECT_EQ(d.ReadInt32(), 0);
    EXPECT_EQ(d.offSet(), 4);
    EXPECT_EQ(d.ReadString(3), "");
    EXPECT_EQ(d.ReadWString(3), u"");
    EXPECT_EQ(d.ReadDouble(), 0.0);

    NetMessageDecoder s(Bytes{'h', 'i', 0, 'x', 1});
    EXPECT_EQ(s.ReadString(4), "hi");
    EXPECT_THROW(s.ReadString(4), NetMessageError) << "a text running past the end";
}

// A record filled in place from part of a body: only its first n bytes change, and a copy that
// would run past either array raises and changes nothing.
TEST(NetMessageWire, RecordsFilledInPlace) {
    struct Pair {
        std::int32_t a;
        std::int32_t b;
    };
    const Bytes body{9, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(NetMessageDecoder::RawDeserialize<std::int32_t>(Bytes{7, 0, 0, 0, 8}), 7);

    NetMessageDecoder d(body);
    EXPECT_EQ(d.ReadByte(), 9);
    Pair p{-1, -1};
    d.ReadData(p, 4);
    EXPECT_EQ(p.a, 1);
    EXPECT_EQ(p.b, -1) << "bytes past n are left alone";
    EXPECT_EQ(d.offSet(), 5);
    EXPECT_THROW(d.ReadData(p, 8), NetMessageError) << "only 4 bytes remain";
    EXPECT_EQ(d.offSet(), 5);
    EXPECT_EQ(p.b, -1);

    const struct {
        const char* name;
        std::size_t destination;
        std::int64_t position;
        std::int32_t n;
        bool raises;
    } cases[] = {
        {"whole", 4, 1, 4, false},
        {"zero bytes at the end", 0, 9, 0, false},
        {"past the source", 8, 5, 5, true},
        {"short destination", 3, 1, 4, true},
        {"negative count", 4, 0, -1, true},
        {"position past the end", 4, 10, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out(c.destination, 0xEE);
        if (c.raises) {
            EXPECT_THROW(NetMessageDecoder::msgBuffCopy(out, body, c.position, c.n), NetMessageError);
            EXPECT_EQ(out, Bytes(c.destination, 0xEE));
        } else {
            NetMessageDecoder::msgBuffCopy(out, body, c.position, c.n);
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.n, body.begin() + c.position));
        }
    }
}

TEST(NetMessageWire, EveryKindRoundTrips) {
    NetMessageData data;
    const std::vector<NetValue> values{Bytes{1, 2, 3}, true, char16_t{u'\u00E9'}, std::int8_t{-5},
                                       std::uint8_t{250}, std::int16_t{-300}, std::uint16_t{60000},
                                       std::int32_t{-70000}, std::uint32_t{4000000000u},
                                       std::int64_t{-5000000000LL}, std::uint64_t{18000000000000000000ULL},
                                       1.5f, -2.25, std::string("글자 text")};
    for (const auto& v : values) data.Append(v);
    NetMessageObject m;
    m.SetMessageData(std::make_shared<NetMessageData>(data));
    const std::array<std::uint8_t, 4> key{9, 8, 7, 6};
    Bytes frame = EncodeFrame(m, key);
    Bytes message(frame.begin() + 4, frame.end());
    for (std::size_t i = 0; i < message.size(); ++i) message[i] ^= key[i % 4];
    NetMessageDecoder d(message);
    NetMessageObject back;
    back.OnDecode(d);
    ASSERT_EQ(back.Data().DataNum(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(back.Data().GetData(i), values[i]) << i;
}

TEST(NetMessageWire, EncoderRefusesWhatItCannotCarry) {
    struct Case {
        const char* name;
        std::vector<NetValue> values;
        const char* message;  // none: any text
    };
    std::vector<NetValue> many(256, NetValue{std::uint8_t{1}});
    const std::vector<Case> cases{
        {"decimal", {std::int32_t{1}, NetDecimal{}}, nullptr},
        {"date", {NetDateTime{}}, nullptr},
        {"256 values", many, nullptr},
        {"missing value", {std::monostate{}}, nullptr},
        {"other object", {NetOtherObject{}}, msgtext::kObjectMustBeBytes},
        {"surrogate half", {char16_t{0xD800}}, nullptr},
    };
    for (const auto& c : cases) {
        NetMessageObject m;
        for (const auto& v : c.values) m.Data().Append(v);
        EXPECT_THROW(
            {
                try {
                    EncodeFrame(m, kZeroKey);
                } catch (const NetMessageError& error) {
                    if (c.message) {
                        EXPECT_STREQ(error.what(), c.message) << c.name;
                    }
                    throw;
                }
            },
            NetMessageError)
            << c.name;
    }
    std::vector<NetValue> most(255, NetValue{std::uint8_t{1}});
    NetMessageObject full;
    for (const auto& v : most) full.Data().Append(v);
    EXPECT_EQ(EncodeFrame(full, kZeroKey).size(), 4u + 12 + 1 + 255 * 2);

    NetMessageEncoder e;
    const Bytes three{1, 2, 3};
    EXPECT_THROW(e.WriteBuf(three, 4), NetMessageError);
    EXPECT_EQ(e.offSet(), 4) << "nothing written";
}

TEST(NetMessageWire, BufferOverflowRaises) {
    NetMessageObject m;
    m.Data().Append(Bytes(4096 - 22, 0x5A));  // prefix, header, count, code and length leave this much
    EXPECT_EQ(EncodeFrame(m, kZeroKey).size(), 4096u);
    m.Data().Append(true);
    EXPECT_THROW(EncodeFrame(m, kZeroKey), NetMessageError);

    NetMessageEncoder e;
    for (int i = 0; i < 4092; ++i) e.WriteByte(1);
    EXPECT_THROW(e.WriteByte(1), NetMessageError);
}

TEST(NetMessageWire, CutShortBodies) {
    struct Case {
        const char* name;
        Bytes body;
        std::size_t kept;
    };
    const std::vector<Case> cases{
        {"inside a type code", {2, 6, 1}, 1},
        {"inside a fixed value", {1, 9, 1, 2}, 0},
        {"inside a length", {1, 1, 5, 0}, 0},
        {"inside a text", {1, 18, 5, 0, 0, 0, 'a'}, 0},
        {"negative length", {1, 1, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
        {"no count byte", {}, 0},
    };
    for (const auto& c : cases) {
        NetMessageDecoder d(c.body);
        NetMessageData data;
        EXPECT_THROW(data.OnDecode(d), NetMessageError) << c.name;
        EXPECT_EQ(data.DataNum(), c.kept) << c.name;
    }
    // A byte array cut by the end keeps what arrived.
    NetMessageData cut = decodeBody({1, 1, 9, 0, 0, 0, 'a', 'b'});
    EXPECT_EQ(cut.GetByteArray(), (Bytes{'a', 'b'}));

    NetMessageDecoder shortHeader(Bytes{0x80, 1, 2});
    NetMessageObject m;
    EXPECT_THROW(m.OnDecode(shortHeader), NetMessageError);
}

TEST(NetMessageWire, GettersAndPop) {
    NetMessageData data;
    data.Append(std::uint8_t{7});
    data.Append(std::string("x"));
    EXPECT_THROW(data.GetInt(), NetMessageError) << "a byte is not an int";
    EXPECT_EQ(data.GetString(), "x");
    data.GetStart();
    EXPECT_EQ(data.GetByte(), 7);
    EXPECT_EQ(data.PopData(), NetValue{std::uint8_t{7}});
    EXPECT_EQ(data.PopData(), NetValue{std::string("x")});
    try {
        data.PopData();
        ADD_FAILURE() << "empty list";
    } catch (const NetMessageError& error) {
        EXPECT_STREQ(error.what(), msgtext::kNoData);
    }
}
