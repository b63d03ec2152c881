#include "battle/connection/Network_Base.h"

#include "framework/logging/Debug.h"

namespace battle {

Network_Base::Network_Base(engine::TcpClient::Options options) : m_client(std::move(options)) {}

void Network_Base::Connect(const std::string& _address, int _port) {
    if (m_bConnect || IsConnecting()) return;
    m_cutter.Clear();
    engine::TcpEvents events;
    events.onConnected = [this] { m_bConnect = true; };
    events.onConnectFailed = [this](const std::string& error) {
        Debug::LogWarning("m_socket.Connect : " + error);
        // Released before the notice, so a subscriber may start the next connect at once.
        Shutdown();
        m_fpConnectFail();
    };
    events.onReceived = [this](const std::uint8_t* data, std::size_t size) { AddRecvPacket(data, size); };
    events.onClosed = [this](const std::string& reason, bool inSend) {
        if (inSend) Debug::Log("SendComplete Exception :" + reason);
        DisConnect();
    };
    // The events belong to this object's client, which drops them once shut down or
    // destroyed, so `this` outlives every call.
    m_client.connect(_address, _port, std::move(events));
}

bool Network_Base::Send(const std::uint8_t* sendBuffer, int nPacketSize) {
    if (sendBuffer == nullptr || nPacketSize <= 0 || !m_bConnect) return false;
    return m_client.send(std::vector<std::uint8_t>(sendBuffer, sendBuffer + nPacketSize));
}

void Network_Base::DisConnect() {
    Shutdown();
    m_fpDisConnect();
}

void Network_Base::Shutdown() {
    m_bConnect = false;
    m_client.shutdown();
}

void Network_Base::AddRecvPacket(const std::uint8_t* recvBuffer, std::size_t nRecvLength) {
    using Cut = net::FrameCutter::CutResult;
    const Cut result = m_cutter.MakePacket(recvBuffer, nRecvLength);
    if (result == Cut::Ok) return;
    if (result == Cut::Oversized) Debug::Log("packet length max or minus");
    if (result == Cut::QueueFull) Debug::LogError("battle frames arrive faster than they are read");
    DisConnect();
}

}  // namespace battle
