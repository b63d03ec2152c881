#pragma once
// The battle connection's socket layer: one TCP connection at a time over engine::TcpClient,
// the received stream cut into frames, and two notices (connect failed, disconnected).
//
// Everything runs on the main thread: connecting happens on the client's worker and its
// outcome, the received bytes and the end of the connection arrive through the main-thread
// queue, so the notices never run on a worker and no lock is needed here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/net/FrameCutter.h"
#include "engine/net/TcpClient.h"
#include "framework/core/ListenerList.h"

namespace battle {

class Network_Base {
public:
    explicit Network_Base(engine::TcpClient::Options options = {});

    // Starts connecting unless connected or already connecting; the outcome shows in
    // IsConnect() or as the connect-fail notice. Each new connection starts with an empty
    // frame queue and no remainder.
    void Connect(const std::string& _address, int _port);
    bool IsConnect() const { return m_bConnect; }
    bool IsConnecting() const { return m_client.state() == engine::TcpClient::State::Connecting; }

    // Queues the first `nPacketSize` bytes; false with no connection or nothing to send.
    bool Send(const std::uint8_t* sendBuffer, int nPacketSize);

    // Shutdown, then the disconnect notice.
    void DisConnect();
    // Ends the connection without a notice; nothing more of it arrives.
    void Shutdown();

    std::optional<std::vector<std::uint8_t>> GetRecvPacket() { return m_cutter.GetRecvPacket(); }

    // Cuts received bytes into frames; a broken or oversized length ends the connection.
    void AddRecvPacket(const std::uint8_t* recvBuffer, std::size_t nRecvLength);

    ListenerList<> m_fpConnectFail;
    ListenerList<> m_fpDisConnect;

private:
    engine::TcpClient m_client;
    bool m_bConnect = false;
    net::FrameCutter m_cutter;
};

}  // namespace battle
