/*
 * Chooses the packet cipher's key, turns outgoing records into frames for the socket layer and
 * reads records back out of received frames. The constructor subscribes to the socket layer's
 * connect-fail and disconnect notices and repeats them to this object's own listeners. Frames are
 * built and read without the cipher, so the key has no effect on what goes over the connection.
 */
#include "battle/connection/Network_Packet.h"

#include <cctype>

#include "battle/net/FrameCodec.h"
#include "framework/logging/Debug.h"

namespace battle {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values, which a plain char above 127 may have, hence the
    // cast first.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

}  // namespace

net::Network_Crypt::Key Network_Packet::DefaultCryptKey() {
    const char text[] = "lexidash-pc1-key";
    net::Network_Crypt::Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(text[i]);
    return key;
}

net::Network_Crypt::Key Network_Packet::CryptKeyFromSetting(const std::optional<std::string>& value) {
    if (!value || value->empty()) return DefaultCryptKey();
    net::Network_Crypt::Key key{};
    if (value->size() == 32) {
        bool allHex = true;
        for (std::size_t i = 0; i < key.size() && allHex; ++i) {
            const int hi = hexDigit((*value)[2 * i]);
            const int lo = hexDigit((*value)[2 * i + 1]);
            allHex = hi >= 0 && lo >= 0;
            // The pair "0f" gives 0 * 16 + 15 = 15. A bad digit also writes a byte, but allHex
            // then ends the loop and this key is dropped.
            key[i] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        if (allHex) return key;
    }
    if (value->size() == key.size()) {
        for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>((*value)[i]);
        return key;
    }
    Debug::LogError("battle_crypt_key must be 16 characters or 32 hex digits; the built-in key is used");
    return DefaultCryptKey();
}

Network_Packet::Network_Packet(const net::Network_Crypt::Key& key, engine::TcpClient::Options options)
    : m_Network(std::move(options)), m_Crypt(key) {
    // The captured pointer stays valid because the class cannot be copied and owns the socket
    // layer it subscribes to.
    m_Network.m_fpConnectFail.add([this] { ConnectFail_From_Base(); });
    m_Network.m_fpDisConnect.add([this] { DisConnect_From_Base(); });
}

bool Network_Packet::WritePacket(int protocol, const std::uint8_t* packet, int packetLength) {
    // A null pointer is refused even with length 0; a non-null one with length 0 goes on to
    // BuildFrame.
    if (packet == nullptr || packetLength < 0) return false;
    const auto frame = net::BuildFrame(protocol, packet, static_cast<std::size_t>(packetLength));
    if (!frame) return false;
    // True means the socket layer took the frame, not that the peer has received it.
    return m_Network.Send(frame->data(), static_cast<int>(frame->size()));
}

std::optional<std::vector<std::uint8_t>> Network_Packet::GetPacket(const std::vector<std::uint8_t>& recvBuffer) {
    return net::ReadFrame(recvBuffer.data(), recvBuffer.size(), m_packetLog);
}

}  // namespace battle
