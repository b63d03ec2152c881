#pragma once
// The bindings of the cipher library "EccDll" (libEccDll.so). All cipher state lives in the
// library; this object only finds it. The library is looked for in one folder, by default the
// plug-in folder beside the executable. The wrappers raise NetMessageError for whatever the
// library refuses (a session key that is not 32 bytes, a second session on one key pair, a peer
// key with no shared secret, a packet with no session), so that no failure passes as cipher text.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/netmsg/NativeLibrary.h"

namespace battle::netmsg {

class EccRijndael {
public:
    static constexpr std::size_t kPublicKeyBytes = 128;
    static constexpr const char* kLibraryName = "EccDll";

    // "<executable folder>/Plugins".
    static std::string defaultFolder();
    static std::string libraryFile(const std::string& folder);

    explicit EccRijndael(const std::string& folder = defaultFolder());

    void DestroyCrypt();
    // A new 128-byte array, filled by the library; the result is the library's.
    std::int32_t MakePublicKey(std::vector<std::uint8_t>& publicKey);
    static constexpr std::size_t kSessionKeyBytes = 32;
    void SetSessionKey(std::span<const std::uint8_t> encryptedSessionkey);
    // Raises when `decBuf` holds fewer than `srcLen` bytes or `srcBuf` fewer than `srcLen`.
    void DecryptPacket(std::span<const std::uint8_t> srcBuf, std::vector<std::uint8_t>& decBuf, std::int32_t srcLen);
    void EncryptPacket(std::span<const std::uint8_t> srcBuf, std::vector<std::uint8_t>& encBuf, std::int32_t srcLen);

    // The entry points under their own names; the last three return the library's status.
    std::int32_t testdll();
    void Destroy();
    std::int32_t makePublicKey(std::uint8_t* publicKey);
    std::int32_t setSessionKey(const std::uint8_t* sessionKey);
    std::int32_t decryptPacket(const std::uint8_t* src, std::uint8_t* dst, std::int32_t length);
    std::int32_t encryptPacket(const std::uint8_t* src, std::uint8_t* dst, std::int32_t length);

private:
    std::shared_ptr<NativeLibrary> m_library;
};

}  // namespace battle::netmsg
