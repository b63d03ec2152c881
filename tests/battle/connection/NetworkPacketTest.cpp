// The socket and frame layers against the scripted loopback server: records out and back,
// one disconnect notice for every end of a connection the peer or the stream causes, none for
// a close of our own, and a broken or oversized length ending the connection at once.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/connection/Network_Packet.h"
#include "battle/net/ByteCodec.h"
#include "battle/net/ConvertingData.h"
#include "battle/net/Network_Constants.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/testing/Harness.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/support/BattleTestServer.h"

using namespace battle;
using namespace battle::net;
using battletest::framesFor;
using battletest::framesUntil;
using lexitest::BattleTestServer;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Builds just the four-byte little-endian length field of a frame, with no body, to test what the
// length alone sets off.
Bytes lengthOnly(std::int32_t length) {
    Bytes b(4);
    putLE32(b.data(), length);
    return b;
}

// Drives the packet layer directly, with no agent taking frames from its queue. The packet is
// declared after the harness and the server and is therefore destroyed before them.
struct PacketTest : ::testing::Test {
    engine::testing::Harness h;
    BattleTestServer server;
    Network_Packet packet{Network_Packet::DefaultCryptKey()};
    int connectFails = 0;
    int disconnects = 0;

    void SetUp() override {
        engine::MainThreadQueue::clear();
        packet.m_fpConnectFail.add([this] { ++connectFails; });
        packet.m_fpDisConnect.add([this] { ++disconnects; });
    }
    void TearDown() override { engine::MainThreadQueue::clear(); }

    void connect() {
        packet.Connect("127.0.0.1", server.port());
        ASSERT_TRUE(framesUntil(h, [&] { return packet.IsConnect(); }));
    }
    // Sends a record under the id in its own first field and passes on whether WritePacket took
    // it.
    template <class T>
    bool write(const T& record) {
        const auto bytes = ConvertingData::RawSerializeEx(record);
        return packet.WritePacket(record.nProtoclType, bytes.data(), static_cast<int>(bytes.size()));
    }
    // Runs frames until one is queued, takes it out and unpacks it. The result is empty if nothing
    // comes within the ten-second bound or if the frame can't be unpacked.
    std::optional<Bytes> nextRecord() {
        std::optional<Bytes> frame;
        if (!framesUntil(h, [&] { return (frame = packet.GetRecvPacket()).has_value(); })) return std::nullopt;
        return packet.GetPacket(*frame);
    }
};

}  // namespace

TEST_F(PacketTest, ARecordGoesOutFramedAndTheAnswerComesBackAsARecord) {
    ST_LOGIN_RESULT answer;
    answer.nProtoclType = SC_LOGIN;
    answer.nSocketID = 4321;
    server.on(CS_VERSION, {BattleTestServer::record(answer)});
    connect();

    ST_VERSION version;
    version.nProtoclType = CS_VERSION;
    version.nVersion = Network_Constants::NET_VERSION;
    ASSERT_TRUE(write(version));
    const auto record = nextRecord();
    ASSERT_TRUE(record);
    const auto login = ConvertingData::RawDeserializeEx<ST_LOGIN_RESULT>(*record);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->nSocketID, 4321);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, CS_VERSION);
    // The first byte is the id, 4, and the version 10 follows as four little-endian bytes.
    EXPECT_EQ(got[0].record, (Bytes{4, 10, 0, 0, 0}));
}

TEST_F(PacketTest, ConnectWhileConnectedOrConnectingMakesNoSecondConnection) {
    packet.Connect("127.0.0.1", server.port());
    // No frame has run since the first call, so this one meets a connect that is still pending.
    // The call after the wait meets an open connection.
    packet.Connect("127.0.0.1", server.port());
    ASSERT_TRUE(framesUntil(h, [&] { return packet.IsConnect(); }));
    packet.Connect("127.0.0.1", server.port());
    // Leaves a wrongly started second connection the time to reach the server before they are
    // counted.
    framesFor(h, std::chrono::milliseconds(50));
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(PacketTest, ARefusedConnectWarnsAndNoticesOnce) {
    packet.Connect("127.0.0.1", lexitest::closedLoopbackPort());
    ASSERT_TRUE(framesUntil(h, [&] { return connectFails > 0; }));
    framesFor(h, std::chrono::milliseconds(20));
    EXPECT_EQ(connectFails, 1);
    // A connection that was never made can't be lost, so a failed connect counts only as a connect
    // failure.
    EXPECT_EQ(disconnects, 0);
    EXPECT_FALSE(packet.IsConnect());
    bool warned = false;
    for (const auto& line : h.log())
        warned = warned || (line.level == engine::LogLevel::Warning && line.text.rfind("m_socket.Connect : ", 0) == 0);
    EXPECT_TRUE(warned);
}

TEST_F(PacketTest, EveryEndOfTheConnectionFromThePeerOrTheStreamIsNoticedOnce) {
    struct Case {
        std::string name;
        BattleTestServer::Script script;
        // Also decides whether the test waits for the server to see the client hang up.
        bool logsLengthFault;
    };
    using S = BattleTestServer;
    // The half frame announces 20 and delivers two bytes. Lengths of 0 and -1 end the connection
    // without the log line, while 4097 and above log it. The 8192 bytes behind the largest length
    // must not end up in the queue.
    const Case cases[] = {
        {"peer closes", {S::close()}, false},
        {"peer resets", {S::reset()}, false},
        {"half a frame, then the close", {S::bytes({20, 0, 0, 0, 1, 1}), S::close()}, false},
        {"length 0", {S::bytes(lengthOnly(0))}, false},
        {"length -1", {S::bytes(lengthOnly(-1))}, false},
        {"length 4097", {S::bytes(lengthOnly(4097))}, true},
        {"length 2^31-1", {S::bytes(lengthOnly(0x7FFFFFFF)), S::bytes(Bytes(8192, 0x41))}, true},
    };
    // The same packet object is used throughout, so each case also shows that it can connect again
    // after the previous end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disconnects = 0;
        h.clearLog();
        connect();
        server.push(c.script);
        // Writing on meanwhile: a write into the dropped connection adds no second notice.
        ST_COMMAND ready;
        ready.nProtoclType = CS_BATTLE_READY;
        // Every check writes once more, before and after the connection drops. The result is
        // ignored, since a write is bound to fail at some point.
        ASSERT_TRUE(framesUntil(h, [&] {
            write(ready);
            return disconnects > 0;
        }));
        framesFor(h, std::chrono::milliseconds(30));
        EXPECT_EQ(disconnects, 1);
        EXPECT_FALSE(packet.IsConnect());
        EXPECT_FALSE(packet.GetRecvPacket()) << "nothing of the broken stream is queued";
        EXPECT_EQ(h.countLogged("packet length max or minus"), c.logsLengthFault ? 1u : 0u);
        EXPECT_EQ(packet.base().IsConnecting(), false);
        if (c.logsLengthFault) {
            ASSERT_TRUE(framesUntil(h, [&] { return server.clientClosed(); })) << "we hang up on it";
        }
    }
}

TEST_F(PacketTest, CloseSocketEndsAtOnceWithoutANoticeAndItsLateBytesNeverArrive) {
    connect();
    ST_BATTLE_TIME late;
    late.nProtoclType = SC_BATTLE_TIME;
    late.nSecond = 9;
    // One whole record and then three bytes of a length field. If those three were kept, they
    // would be joined to the start of the next connection's stream and spoil its first length.
    server.push({BattleTestServer::record(late), BattleTestServer::bytes({30, 0, 0})});
    // Let the bytes reach the client's worker, not the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    packet.CloseSocket();
    EXPECT_FALSE(packet.IsConnect());

    // A new connection, and the old one's bytes still in the main-thread queue are dropped.
    ST_BATTLE_TIME fresh = late;
    fresh.nSecond = 3;
    // Set only after the first connection is closed, so that just the second one gets this record.
    server.onConnect({BattleTestServer::record(fresh)});
    connect();
    const auto record = nextRecord();
    ASSERT_TRUE(record);
    // The old record says 9 and the new one 3, so the value tells which connection the first
    // record came from.
    EXPECT_EQ(ConvertingData::RawDeserializeEx<ST_BATTLE_TIME>(*record)->nSecond, 3);
    framesFor(h, std::chrono::milliseconds(30));
    EXPECT_FALSE(packet.GetRecvPacket());
    EXPECT_EQ(disconnects, 0);
}

TEST_F(PacketTest, AFrameSplitAcrossReceivesArrivesWhole) {
    ST_BATTLE_ANSWER_ACK ack;
    ack.nProtoclType = SC_BATTLE_ANSWER;
    ack.nShotByHP = 70;
    // The bytes are cut at 2 and at 11. The first cut leaves half of the four-byte length field,
    // so the reader can't know the frame size until the second piece.
    const auto step = BattleTestServer::record(ack);
    using S = BattleTestServer;
    // Cut inside the length field and inside the record, with pauses between.
    server.onConnect({S::bytes(Bytes(step.bytes.begin(), step.bytes.begin() + 2)), S::delay(std::chrono::milliseconds(20)),
                      S::bytes(Bytes(step.bytes.begin() + 2, step.bytes.begin() + 11)),
                      S::delay(std::chrono::milliseconds(20)), S::bytes(Bytes(step.bytes.begin() + 11, step.bytes.end()))});
    connect();
    const auto record = nextRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(ConvertingData::RawDeserializeEx<ST_BATTLE_ANSWER_ACK>(*record)->nShotByHP, 70);
}

TEST_F(PacketTest, TheLargestRecordIsSentAndOneByteMoreIsRefused) {
    connect();
    // 4088 bytes is the largest record WritePacket accepts. The first byte is set to the id passed
    // along, so that the two agree.
    Bytes largest(4088, 7);
    largest[0] = 44;
    EXPECT_TRUE(packet.WritePacket(44, largest.data(), static_cast<int>(largest.size())));
    Bytes tooLarge(4089, 7);
    tooLarge[0] = 45;
    EXPECT_FALSE(packet.WritePacket(45, tooLarge.data(), static_cast<int>(tooLarge.size())));
    // Only the first record may arrive. The frames after this give the refused one time to show up
    // if it had been sent after all.
    ASSERT_TRUE(framesUntil(h, [&] { return server.received().size() == 1; }));
    framesFor(h, std::chrono::milliseconds(30));
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].record.size(), 4088u);
}

TEST_F(PacketTest, NothingIsSentWithoutAConnection) {
    ST_COMMAND command;
    command.nProtoclType = CS_BATTLE_READY;
    EXPECT_FALSE(write(command));
    // With no connection and no data the call must return false and not read from the null
    // pointer.
    EXPECT_FALSE(packet.WritePacket(41, nullptr, 1));
}

TEST(PacketCryptKey, TheKeySettingTakesHexOrSixteenCharactersAndIsNeverLogged) {
    engine::testing::Harness h;
    const auto fallback = Network_Packet::DefaultCryptKey();
    EXPECT_EQ(Network_Packet::CryptKeyFromSetting(std::nullopt), fallback);
    // Thirty-two hex digits give sixteen bytes from 0 to 15, so byte i must equal i. The capital F
    // at the end shows that both cases are read.
    const auto hex = Network_Packet::CryptKeyFromSetting(std::string("000102030405060708090a0b0c0d0e0F"));
    for (std::size_t i = 0; i < hex.size(); ++i) EXPECT_EQ(hex[i], i);
    const auto text = Network_Packet::CryptKeyFromSetting(std::string("abcdefghijklmnop"));
    EXPECT_EQ(text[0], 'a');
    EXPECT_EQ(text[15], 'p');
    const std::string secret = "not-a-valid-key-secret";
    // Twenty-two characters are neither 32 hex digits nor 16 characters, so the default key is
    // used, and the rejected text must not appear in the log.
    EXPECT_EQ(Network_Packet::CryptKeyFromSetting(secret), fallback);
    for (const auto& line : h.logTexts()) EXPECT_EQ(line.find(secret), std::string::npos);
}

TEST_F(PacketTest, TheReaderWritesToThePacketLogOnlyWhereOneIsSet) {
    // The frame is built for id 26 while its record starts with 1. GetPacket still returns the
    // record, and the mismatch is only reported.
    const std::vector<std::uint8_t> mismatched = *BuildFrame(26, std::vector<std::uint8_t>{1, 2}.data(), 2);
    EXPECT_TRUE(packet.GetPacket(mismatched));
    EXPECT_FALSE(h.logged("packet type different error!!"));
    std::vector<std::string> lines;
    // The line comes as a view, so it is copied into a string to stay valid after the callback
    // returns.
    packet.SetPacketLog([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(packet.GetPacket(mismatched));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "packet type different error!!");
}
