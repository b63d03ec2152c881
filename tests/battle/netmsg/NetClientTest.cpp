// The message framework's TCP client against a scripted peer on loopback: connect results,
// the send queue and its counters, the link check, and a reader that keeps in step and never
// waits for bytes that have not arrived.

#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "battle/netmsg/NetClient.h"
#include "battle/netmsg/NetFrameReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "tests/support/LoopbackTcp.h"

using namespace battle::netmsg;
using engine::SceneObject;

namespace {

class RecordingSession : public NetSession {
public:
    using NetSession::NetSession;
    bool ReceiveMessageType(NetMessageObject& message) override {
        types.push_back(message.msgType);
        return true;
    }
    std::vector<int> types;
};

Bytes unscramble(Bytes message) {
    const ScrambleKey key = NetClient::defaultScrambleKey();
    for (std::size_t k = 0; k < message.size(); ++k) message[k] ^= key[k % 4];
    return message;
}

Bytes peerFrame(std::uint8_t type) {
    NetMessageObject m;
    m.msgType = type;
    m.Data().Append(std::string("hello"));
    return EncodeFrame(m, NetClient::defaultScrambleKey());
}

Bytes prefix(std::uint32_t length) {
    return Bytes{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
}

// The largest message there is: a 4096-byte frame.
NetMessageObject bigMessage() {
    NetMessageObject m;
    m.msgType = 9;
    m.Data().Append(Bytes(NetMessageEncoder::kBufferSize - 22, 0x5A));
    return m;
}

// Everything the peer receives until the stream ends (or goes quiet; bounded).
Bytes readToEnd(lexitest::LoopbackPeer& peer) {
    Bytes all;
    std::vector<std::uint8_t> buffer(1 << 16);
    for (int i = 0; i < 100000; ++i) {
        const long n = peer.readSome(buffer, std::chrono::milliseconds(2000));
        if (n <= 0) break;
        all.insert(all.end(), buffer.begin(), buffer.begin() + n);
    }
    return all;
}

struct NetClientTest : ::testing::Test {
    engine::testing::Harness harness;
    lexitest::LoopbackListener listener;
    RecordingSession session{"127.0.0.1", listener.port(), false};
    NetTcpClient* client = nullptr;
    double clock = 0.0;
    int disconnects = 0;

    void SetUp() override {
        ASSERT_TRUE(listener.ok());
        client = SceneObject::create("net")->addComponent<NetTcpClient>();
        client->setClock([this] { return clock; });
        session.EventDisconnect = [this] { ++disconnects; };
    }

    std::unique_ptr<lexitest::LoopbackPeer> connect() {
        EXPECT_EQ(client->Connect(&session, 3000), 0);
        auto peer = listener.accept();
        EXPECT_TRUE(peer);
        return peer;
    }
    // The link check, with the clock moved past the cooldown.
    void check() {
        clock += NetTcpClient::heartbeatCooldown;
        client->update();
    }
    // Frames until the peer's bytes have been taken (bounded).
    void framesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            client->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

}  // namespace

TEST_F(NetClientTest, ConnectResults) {
    auto peer = connect();
    EXPECT_TRUE(client->IsConnected());
    RecordingSession other{"127.0.0.1", listener.port(), false};
    EXPECT_EQ(client->Connect(&other, 3000), 1) << "already connected";
    EXPECT_EQ(client->Session(), &session);

    NetTcpClient* dead = SceneObject::create("dead")->addComponent<NetTcpClient>();
    RecordingSession nobody{"127.0.0.1", lexitest::closedLoopbackPort(), false};
    EXPECT_EQ(dead->Connect(&nobody, 3000), 2);
    EXPECT_FALSE(dead->hasClient());
}

TEST_F(NetClientTest, FullAcceptQueueGivesTwoWithinTheTimeOut) {
    lexitest::LoopbackListener full(0);
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = htons(static_cast<std::uint16_t>(full.port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
        fillers.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    RecordingSession queued{"127.0.0.1", full.port(), false};
    NetTcpClient* late = SceneObject::create("late")->addComponent<NetTcpClient>();
    EXPECT_EQ(late->Connect(&queued, 300), 2);
    EXPECT_FALSE(late->hasClient());
    for (int fd : fillers) ::close(fd);
}

TEST_F(NetClientTest, UnknownHostRaisesAndASilentLookupGivesTwo) {
    client->setResolver([](const std::string&) { return engine::TcpResolveResult{{}, "no such host"}; });
    RecordingSession named{"peer.invalid", listener.port(), false};
    EXPECT_THROW(client->Connect(&named, 3000), NetMessageError);

    NetTcpClient* slow = SceneObject::create("slow")->addComponent<NetTcpClient>();
    slow->setResolver([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return engine::TcpResolveResult{{htonl(INADDR_LOOPBACK)}, {}};
    });
    EXPECT_EQ(slow->Connect(&named, 100), 2);
    EXPECT_FALSE(slow->hasClient());
}

TEST_F(NetClientTest, PausedSendsGoOutInOrderWithCountersAfterResume) {
    auto peer = connect();
    client->Pause();
    for (std::uint8_t type : {7, 8, 9}) {
        NetMessageObject m;
        m.msgType = type;
        client->SendNetMessage(m);
    }
    client->update();
    std::vector<std::uint8_t> scratch(64);
    EXPECT_EQ(peer->readSome(scratch, std::chrono::milliseconds(50)), 0) << "nothing while paused";
    client->Resume();
    client->update();
    for (int i = 0; i < 3; ++i) {
        const auto head = peer->receive(4);
        ASSERT_TRUE(head);
        EXPECT_EQ(*head, prefix(13));
        const auto body = peer->receive(13);
        ASSERT_TRUE(body);
        const Bytes plain = unscramble(*body);
        EXPECT_EQ(plain[0], 0x80);
        EXPECT_EQ(plain[1], i) << "sendPacketId";
        EXPECT_EQ(plain[5], i) << "recvPacketId";
        EXPECT_EQ(plain[11], 7 + i);
    }
}

TEST_F(NetClientTest, PeerCloseIsOneDisconnectAndAUserDisconnectNone) {
    auto peer = connect();
    check();
    peer->close();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    check();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(client->hasClient());
    check();
    EXPECT_EQ(disconnects, 1);

    NetTcpClient* user = SceneObject::create("user")->addComponent<NetTcpClient>();
    user->setClock([this] { return clock; });
    ASSERT_EQ(user->Connect(&session, 3000), 0);
    auto second = listener.accept();
    clock += 3;
    user->update();
    user->Disconnect();
    clock += 3;
    user->update();
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(second->closedByOther());
}

TEST_F(NetClientTest, BodyInThreePartsAndASplitPrefix) {
    auto peer = connect();
    const Bytes frame = peerFrame(42);
    // Prefix split in two, the body in three reads.
    peer->send(Bytes(frame.begin(), frame.begin() + 2));
    framesUntil([&] { return false; });
    peer->send(Bytes(frame.begin() + 2, frame.begin() + 9));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client->update();
    peer->send(Bytes(frame.begin() + 9, frame.begin() + 14));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client->update();
    EXPECT_TRUE(session.types.empty());
    peer->send(Bytes(frame.begin() + 14, frame.end()));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    client->update();
    EXPECT_EQ(session.types, std::vector<int>{42});
    const std::string length = std::to_string(frame.size() - 4);
    EXPECT_EQ(harness.countLogged("readSocket recv[5] != packetSize[" + length + "]"), 1u);
    EXPECT_EQ(harness.countLoggedContaining("recv = m_stream.Read(["), 1u);
    EXPECT_EQ(harness.countLoggedContaining(", 0, 4);"), 1u);
    EXPECT_EQ(harness.countLoggedContaining("Receiv"), 0u) << "the later reads of the body log nothing";

    // A whole frame then arrives on one frame.
    peer->send(peerFrame(43));
    framesUntil([&] { return session.types.size() == 2; });
    EXPECT_EQ(session.types.back(), 43);
    EXPECT_EQ(disconnects, 0);
}

TEST_F(NetClientTest, BadLengthsAndUndecodableFramesEndTheConnectionOnce) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes undecodable = prefix(13);
    for (int i = 0; i < 12; ++i) undecodable.push_back(0);
    undecodable.push_back(5);  // five items that never come
    const std::vector<Case> cases{{"0", prefix(0)},
                                  {"12", prefix(12)},
                                  {"4093", prefix(4093)},
                                  {"2^31-1", prefix(0x7FFFFFFF)},
                                  {"undecodable", undecodable}};
    for (const auto& c : cases) {
        NetTcpClient* reader = SceneObject::create(c.name)->addComponent<NetTcpClient>();
        reader->setClock([this] { return clock; });
        disconnects = 0;
        ASSERT_EQ(reader->Connect(&session, 3000), 0) << c.name;
        auto peer = listener.accept();
        clock += 3;
        reader->update();
        Bytes scrambled = c.bytes;
        const ScrambleKey key = NetClient::defaultScrambleKey();
        for (std::size_t k = 4; k < scrambled.size(); ++k) scrambled[k] ^= key[(k - 4) % 4];
        peer->send(scrambled);
        for (int i = 0; i < 100 && reader->hasClient(); ++i) {
            reader->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(reader->hasClient()) << c.name;
        clock += 3;
        reader->update();
        EXPECT_EQ(disconnects, 1) << c.name;
        EXPECT_TRUE(session.types.empty()) << c.name;
    }
}

TEST_F(NetClientTest, AStalledPeerNeverStopsTheFrames) {
    auto peer = connect();
    const Bytes frame = peerFrame(5);
    peer->send(Bytes(frame.begin(), frame.begin() + 10));
    // Each update returns with what is there; none waits for the missing bytes.
    framesUntil([&] { return false; });
    EXPECT_TRUE(session.types.empty());
    peer->send(Bytes(frame.begin() + 10, frame.end()));
    framesUntil([&] { return !session.types.empty(); });
    EXPECT_EQ(session.types, std::vector<int>{5});
}

// A peer that accepts and never reads: each update hands its frames on without waiting for the
// peer, and once the peer is too far behind the link is dropped and told once. What reached the
// wire is whole frames in order; only the last may be cut short, by the end of the stream.
TEST_F(NetClientTest, APeerThatStopsReadingIsDroppedBetweenFrames) {
    auto peer = connect();
    NetMessageObject big = bigMessage();
    const std::size_t frameSize = EncodeFrame(big, NetClient::defaultScrambleKey()).size();
    // Only so that a client that waits on the peer still ends the loop; nothing is timed.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    int updates = 0;
    for (; updates < 4000 && client->hasClient() && std::chrono::steady_clock::now() < giveUp; ++updates) {
        for (int i = 0; i < 16; ++i) client->SendNetMessage(big);
        client->update();
        ASSERT_LE(client->sendBacklog(), NetTcpClient::SendLimits{}.maxBacklogBytes) << "after update " << updates;
    }
    EXPECT_FALSE(client->hasClient()) << "still linked after " << updates << " updates";
    EXPECT_EQ(disconnects, 1);
    check();
    check();
    EXPECT_EQ(disconnects, 1) << "told once";

    if (client->hasClient()) client->Disconnect();  // so that the peer's stream ends
    const Bytes wire = readToEnd(*peer);
    std::size_t at = 0;
    std::int32_t next = 0;
    for (; wire.size() - at >= frameSize; at += frameSize, ++next) {
        ASSERT_EQ(Bytes(wire.begin() + at, wire.begin() + at + 4), prefix(frameSize - 4)) << "frame " << next;
        const Bytes body = unscramble(Bytes(wire.begin() + at + 4, wire.begin() + at + frameSize));
        ASSERT_EQ(NetClient::RawDeserialize<std::int32_t>(body, 1), next) << "sendPacketId";
    }
    EXPECT_GT(next, 0);
    const Bytes head = prefix(frameSize - 4);
    const std::size_t tail = std::min<std::size_t>(wire.size() - at, head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.begin() + tail, wire.begin() + at)) << "the cut-off frame";
}

// A peer that takes nothing for the stall time is dropped too, though what waits for it is far
// below the byte bound.
TEST_F(NetClientTest, APeerThatTakesNothingForTheStallTimeIsDropped) {
    client->setSendLimits({64u << 20, 10.0});
    auto peer = connect();
    NetMessageObject big = bigMessage();
    for (int i = 0; i < 4000 && client->sendBacklog() == 0; ++i) {
        for (int k = 0; k < 16; ++k) client->SendNetMessage(big);
        client->update();
    }
    ASSERT_GT(client->sendBacklog(), 0u) << "the socket stopped taking bytes";
    EXPECT_TRUE(client->hasClient()) << "the bytes alone do not drop the link";
    for (int i = 0; i < 20 && client->hasClient(); ++i) check();
    EXPECT_FALSE(client->hasClient());
    EXPECT_EQ(disconnects, 1);
}

// A peer that ends the link at once, before the first link check is due: one disconnect, also
// for a paused client, which does not read.
TEST_F(NetClientTest, APeerThatEndsTheLinkAtOnceIsOneDisconnect) {
    struct Case {
        const char* name;
        bool reset;
        bool paused;
    };
    for (const Case& c : {Case{"close", false, false}, Case{"reset", true, false}, Case{"close while paused", false, true}}) {
        SCOPED_TRACE(c.name);
        clock = 0.0;
        disconnects = 0;
        NetTcpClient* reader = SceneObject::create(c.name)->addComponent<NetTcpClient>();
        reader->setClock([this] { return clock; });
        ASSERT_EQ(reader->Connect(&session, 3000), 0);
        auto peer = listener.accept();
        ASSERT_TRUE(peer);
        if (c.paused) reader->Pause();
        if (c.reset)
            peer->reset();
        else
            peer->close();
        // Within the cooldown: only a read can see the end.
        for (int i = 0; i < 100 && reader->hasClient() && !c.paused; ++i) {
            reader->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < 3; ++i) {
            clock += NetTcpClient::heartbeatCooldown;
            reader->update();
        }
        EXPECT_FALSE(reader->hasClient());
        EXPECT_EQ(disconnects, 1);
    }
}

// A peer that drips its frames costs at most the two lines of a short body a frame, however many
// reads it takes.
TEST(NetFrameReaderTest, ADrippedFrameLogsOnlyOnItsFirstShortRead) {
    engine::testing::Harness h;
    const Bytes first = peerFrame(1), second = peerFrame(2);
    Bytes stream = first;
    stream.insert(stream.end(), second.begin(), second.end());
    for (std::size_t drip : {std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(drip);
        h.clearLog();
        std::size_t at = 0;
        const NetFrameReader::Read read = [&](std::uint8_t* out, std::size_t want) -> long {
            const std::size_t n = std::min({want, drip, stream.size() - at});
            std::copy(stream.begin() + at, stream.begin() + at + n, out);
            at += n;
            return static_cast<long>(n);
        };
        NetFrameReader reader;
        std::vector<Bytes> frames;
        for (int i = 0; i < 10000 && at < stream.size(); ++i) {
            Bytes frame;
            if (reader.take(read, frame) == NetFrameReader::Result::Frame) frames.push_back(frame);
        }
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0], Bytes(first.begin() + 4, first.end()));
        EXPECT_EQ(frames[1], Bytes(second.begin() + 4, second.end()));
        EXPECT_LE(h.log().size(), 4u);
    }
}

TEST_F(NetClientTest, CipherOperationsThroughTheClient) {
    client->printPublicKeyForDebug();
    std::string zeros = "Public Key : ";
    for (int i = 0; i < 30; ++i) zeros += "0 ";
    EXPECT_TRUE(harness.logged(zeros));

    client->setCipherFolder(LEXI_ECCDLL_DIR);
    Bytes key;
    EXPECT_EQ(client->MakePublicKey(key), 32);
    EXPECT_EQ(key.size(), 128u);
    EXPECT_TRUE(client->hasCipher());
    client->SetSessionKey(Bytes{});
    EXPECT_TRUE(harness.logged("Invalid Session Key!!!!!!!!!"));
    EXPECT_FALSE(client->hasCipher());
    client->SetSessionKey(std::nullopt);
    EXPECT_FALSE(client->hasCipher());

    const auto empty = std::filesystem::temp_directory_path() / "lexi-eccdll-none";
    std::filesystem::create_directories(empty);
    client->setCipherFolder(empty.string());
    EXPECT_THROW(client->MakePublicKey(key), NetMessageError);
}

// The scrambling key comes from the settings; a value that is not eight hex digits keeps the
// built-in one, and the log never shows either.
TEST(NetClientScrambleKey, ComesFromItsSettingOrStaysBuiltIn) {
    engine::testing::Harness h;
    using battle::netmsg::NetClient;
    using battle::netmsg::ScrambleKey;
    const ScrambleKey builtIn = NetClient::scrambleKeyFrom(engine::Settings{});
    struct Case {
        const char* text;
        ScrambleKey expected;
        bool logged;
    };
    for (const Case& c : {Case{"0a1B2c3D", ScrambleKey{0x0A, 0x1B, 0x2C, 0x3D}, false},
                          Case{"0a1b2c", builtIn, true}, Case{"0a1b2c3d4e", builtIn, true},
                          Case{"0a1b2cxz", builtIn, true}, Case{"+a1b2c3d", builtIn, true}}) {
        SCOPED_TRACE(c.text);
        engine::Settings settings;
        settings.set(NetClient::kSettingScrambleKey, c.text);
        EXPECT_EQ(NetClient::scrambleKeyFrom(settings), c.expected);
        EXPECT_EQ(h.loggedContaining("is not eight hex digits"), c.logged);
        EXPECT_FALSE(h.loggedContaining(c.text));
    }
}
