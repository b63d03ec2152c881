#pragma once
// The battle connection's frame layer: frames a record and hands it to the socket layer,
// checks a queued frame and gives back its record, and relays the socket layer's notices.
// It also keeps the packet cipher, which no frame passes through.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/connection/Network_Base.h"
#include "battle/net/FrameCodec.h"
#include "battle/net/Network_Crypt.h"
#include "engine/net/TcpClient.h"
#include "framework/core/ListenerList.h"

namespace battle {

class Network_Packet {
public:
    // The built-in cipher key, for builds that set none.
    static net::Network_Crypt::Key DefaultCryptKey();
    // The cipher key from its setting: 32 hex digits or 16 characters; anything else is
    // logged (without the value) and gives the built-in key.
    static net::Network_Crypt::Key CryptKeyFromSetting(const std::optional<std::string>& value);

    explicit Network_Packet(const net::Network_Crypt::Key& key, engine::TcpClient::Options options = {});
    Network_Packet(const Network_Packet&) = delete;
    Network_Packet& operator=(const Network_Packet&) = delete;

    void Connect(const std::string& _address, int _port) { m_Network.Connect(_address, _port); }
    bool IsConnect() const { return m_Network.IsConnect(); }
    bool IsConnecting() const { return m_Network.IsConnecting(); }
    void DisConnect() { m_Network.DisConnect(); }
    void CloseSocket() { m_Network.Shutdown(); }

    // Frames one record and sends it; false when there is no record, the frame would reach
    // the size limit, or the socket layer refuses it.
    bool WritePacket(int protocol, const std::uint8_t* packet, int packetLength);

    std::optional<std::vector<std::uint8_t>> GetRecvPacket() { return m_Network.GetRecvPacket(); }
    // The record of one queued frame, or none; the checks' lines go to the packet log.
    std::optional<std::vector<std::uint8_t>> GetPacket(const std::vector<std::uint8_t>& recvBuffer);

    // Where the reader's lines go. None by default: the packet log file is named nowhere in
    // this program, and a peer must not be able to fill the engine log with dumps.
    void SetPacketLog(net::PacketLog log) { m_packetLog = std::move(log); }

    void ConnectFail_From_Base() { m_fpConnectFail(); }
    void DisConnect_From_Base() { m_fpDisConnect(); }

    Network_Base& base() { return m_Network; }
    net::Network_Crypt& crypt() { return m_Crypt; }

    ListenerList<> m_fpConnectFail;
    ListenerList<> m_fpDisConnect;

private:
    Network_Base m_Network;
    net::Network_Crypt m_Crypt;
    net::PacketLog m_packetLog;
};

}  // namespace battle
