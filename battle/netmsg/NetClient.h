#pragma once
// The message framework's connection side: the client component, its TCP kind, the session it
// serves, and the routers. Dormant: nothing in the game makes a client.
//
// Reading never waits: each frame takes only the bytes already there, a partial length prefix
// or body is kept for later frames, and a length out of range, a frame that does not decode or
// the end of the stream ends the connection as a link drop does. Writing never waits either:
// frames go whole into a bounded queue that the socket drains, and a peer that falls too far
// behind loses the link, so that a frame is never cut short and followed by another.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/netmsg/EccRijndael.h"
#include "battle/netmsg/NetFrameReader.h"
#include "battle/netmsg/NetMessage.h"
#include "engine/core/ManualResetEvent.h"
#include "engine/net/TcpClient.h"
#include "engine/net/TcpStream.h"
#include "framework/events/ComponentFramework.h"

namespace engine {
class Settings;
}

namespace battle::netmsg {

class NetServer;
class NetClient;

using ScrambleKey = std::array<std::uint8_t, 4>;

class NetSession {
public:
    NetSession(std::string host, std::int32_t port, bool local) : m_host(std::move(host)), m_port(port), m_local(local) {}
    virtual ~NetSession() = default;

    const std::string& Host() const { return m_host; }
    void setHost(std::string host) { m_host = std::move(host); }
    std::int32_t Port() const { return m_port; }
    void setPort(std::int32_t port) { m_port = port; }
    NetServer* Server() const { return m_server; }
    void setServer(NetServer* server) { m_server = server; }
    std::int32_t Descriptor() const { return m_descriptor; }
    void setDescriptor(std::int32_t d) { m_descriptor = d; }
    bool Alive() const { return m_alive; }
    void setAlive(bool alive) { m_alive = alive; }
    bool IsLocal() const { return m_local; }

    // Decodes one unscrambled message and hands it on; raises when it does not decode.
    virtual void ReceiveMessage(const Bytes& bytes);
    virtual bool ReceiveMessageType(NetMessageObject& message) { return false; }

    std::function<void(std::int32_t)> EventConnect = [](std::int32_t) {};
    std::function<void()> EventDisconnect = [] {};
    std::function<void(NetSession&, std::int32_t)> RedirectEventConnect;

private:
    std::string m_host;
    std::int32_t m_port = 0;
    NetServer* m_server = nullptr;
    std::int32_t m_descriptor = 0;
    bool m_alive = false;
    bool m_local = false;
};

class NetMessageRouter {
public:
    using DLMessegeCallback = std::function<void(NetMessageObject&)>;
    // Raises when the type already has a handler.
    void AddMessageCallback(std::uint32_t msgType, DLMessegeCallback handler);
    void ExcuteMessageCallback(NetMessageObject& message);

protected:
    std::map<std::uint32_t, DLMessegeCallback> callbackTable;
};
class NetRecvMessageRouter : public NetMessageRouter {};
class NetSendMessageRouter : public NetMessageRouter {};

class NetClient : public ComponentFramework {
public:
    static constexpr std::uint8_t SIGNATURE = 128;

    // The scrambling key both ends share, from this setting (eight hex digits) or built in. It
    // only scrambles; it protects nothing. Never logged.
    static constexpr const char* kSettingScrambleKey = "netmsg_scramble_key";
    static ScrambleKey scrambleKeyFrom(const engine::Settings& settings);
    static ScrambleKey defaultScrambleKey();
    static void setScrambleKey(const ScrambleKey& key);

    struct DESCRIPTION {
        ScrambleKey encKey = defaultScrambleKey();
        std::int32_t sendPacketId = 0;
        std::int32_t recvPacketId = 0;
        void Clear() {
            encKey = defaultScrambleKey();
            sendPacketId = 0;
            recvPacketId = 0;
        }
    };

    void update() override { OnUpdate(); }

    virtual void OnUpdate() = 0;
    virtual bool IsConnected() const = 0;
    virtual std::int32_t Connect(NetSession* session, std::int32_t timeoutMSec) = 0;
    virtual void Cleanup() = 0;
    virtual void SendNetMessageImmediately(NetMessageObject& message) = 0;

    DESCRIPTION& Description() { return m_description; }
    NetSession* Session() const { return m_session; }
    engine::ManualResetEvent& TimeoutObject() { return m_timeoutObject; }

    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool paused() const { return m_paused; }
    void SwitchSession(NetSession* session) { m_session = session; }
    void Disconnect();
    void SendNetMessage(NetMessageObject message) { m_sendQueue.push_back(std::move(message)); }
    void WriteSocket();
    std::size_t queued() const { return m_sendQueue.size(); }

    // The cipher folder is where the binding looks for its library (the plug-in folder unless set).
    void setCipherFolder(std::string folder) { m_cipherFolder = std::move(folder); }
    std::int32_t MakePublicKey(Bytes& key);
    void SetSessionKey(const std::optional<Bytes>& sessionKey);
    void DecryptPacket(const Bytes& source, Bytes& destination, std::int32_t length);
    bool hasCipher() const { return m_eccRijndael != nullptr; }
    void printPublicKeyForDebug() const;

    template <class T>
    static T RawDeserialize(std::span<const std::uint8_t> bytes, std::size_t position = 0) {
        if (bytes.size() < sizeof(T)) return T{};
        return NetMessageDecoder::RawDeserialize<T>(bytes, static_cast<std::int64_t>(position));
    }

protected:
    DESCRIPTION m_description;
    NetSession* m_session = nullptr;
    engine::ManualResetEvent m_timeoutObject{false};
    std::unique_ptr<EccRijndael> m_eccRijndael;
    std::optional<Bytes> publicKey = Bytes(30, 0);
    std::deque<NetMessageObject> m_sendQueue;
    bool m_paused = false;
    bool disconnectFlag = false;
    bool prevConnected = false;
    bool stopWork = false;
    std::string m_cipherFolder = EccRijndael::defaultFolder();
};

class NetTcpClient : public NetClient {
public:
    static constexpr double heartbeatCooldown = 3.0;
    NetTcpClient() = default;
    ~NetTcpClient() override;

    // How far the peer may fall behind: the bytes of sent frames still waiting for the socket,
    // and the time (on the client's clock) with some waiting and none taken. Past either, the
    // link is dropped.
    struct SendLimits {
        std::size_t maxBacklogBytes = 256 * 1024;
        double stallSeconds = 10.0;
    };

    // The link check's clock (empty: the real time since start) and the name lookup (empty:
    // the system's).
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    void setResolver(engine::TcpResolver resolver) { m_resolver = std::move(resolver); }
    void setSendLimits(const SendLimits& limits);
    // Bytes of sent frames the socket has not taken yet.
    std::size_t sendBacklog() const { return m_client ? m_client->queued() : 0; }

    // Per frame: the link check and the send queue, then at most one frame read.
    void update() override;

    void OnUpdate() override;
    bool IsConnected() const override;
    std::int32_t Connect(NetSession* session, std::int32_t timeoutMSec) override;
    void Cleanup() override;
    void SendNetMessageImmediately(NetMessageObject& message) override;

    bool isSocketConnected() const;
    // One step of the frame reader: takes only the bytes already there.
    void ReadSocket();
    const std::string& SocketException() const;
    bool hasClient() const { return m_client != nullptr; }

private:
    struct ConnectState;
    void _WriteSocket(const Bytes& frame);
    void flushSocket();
    void dropLink(const std::string& why);
    double now() const;

    std::function<double()> m_clock;
    engine::TcpResolver m_resolver;
    std::unique_ptr<engine::TcpStream> m_client;
    std::shared_ptr<ConnectState> m_connect;
    double lastHeartbeatTime = 0.0;
    NetFrameReader m_reader;
    SendLimits m_sendLimits;
    std::uint64_t m_sentSeen = 0;   // the socket's count of bytes taken, as last seen
    double m_sendProgressAt = 0.0;  // when the socket last took a byte or had none waiting
};

}  // namespace battle::netmsg
