/*
 * Forwards key exchange and packet ciphering to a native library whose entry points are looked up
 * by name. The lower-case methods call straight through and hand back the raw status, while most
 * of the capitalised ones add length checks and turn a refusal into a NetMessageError. Output goes
 * through a local buffer first, so the caller's vector changes only after the library has
 * returned.
 */
#include "battle/netmsg/EccRijndael.h"

#include <algorithm>
#include <iterator>

#include "battle/netmsg/NetMessage.h"
#include "framework/app/GameApplication.h"

namespace battle::netmsg {

std::string EccRijndael::defaultFolder() { return GameApplication::dataPath() + "/Plugins"; }

std::string EccRijndael::libraryFile(const std::string& folder) {
    return folder + "/lib" + kLibraryName + ".so";
}

// This only builds the path. The library is opened at the first entry point call, so a missing
// file shows up there and not here.
EccRijndael::EccRijndael(const std::string& folder) : m_library(std::make_shared<NativeLibrary>(libraryFile(folder))) {}

std::int32_t EccRijndael::testdll() { return m_library->function<std::int32_t()>("testdll")(); }
void EccRijndael::Destroy() { m_library->function<void()>("Destroy")(); }
std::int32_t EccRijndael::makePublicKey(std::uint8_t* publicKey) {
    return m_library->function<std::int32_t(std::uint8_t*)>("makePublicKey")(publicKey);
}
std::int32_t EccRijndael::setSessionKey(const std::uint8_t* sessionKey) {
    return m_library->function<std::int32_t(const std::uint8_t*)>("setSessionKey")(sessionKey);
}
std::int32_t EccRijndael::decryptPacket(const std::uint8_t* src, std::uint8_t* dst, std::int32_t length) {
    return m_library->function<std::int32_t(const std::uint8_t*, std::uint8_t*, std::int32_t)>("decryptPacket")(
        src, dst, length);
}
std::int32_t EccRijndael::encryptPacket(const std::uint8_t* src, std::uint8_t* dst, std::int32_t length) {
    return m_library->function<std::int32_t(const std::uint8_t*, std::uint8_t*, std::int32_t)>("encryptPacket")(
        src, dst, length);
}

namespace {
// The library's status codes, in the order of its reasons from -1 down.
void check(std::int32_t status, const char* call) {
    // The order matters, because a status is turned straight into an index: -1 is the first entry
    // and -6 the last.
    static constexpr const char* kReasons[] = {
        "no key pair",      "a session already runs on this key pair", "the peer key gives no shared secret",
        "no session",       "a null buffer or a negative length",      "the cipher failed",
    };
    if (status == 0) return;
    // Status -2 picks kReasons[1]; -7 or a positive value has no entry and is reported by its
    // number.
    const bool known = status < 0 && -status <= static_cast<std::int32_t>(std::size(kReasons));
    throw NetMessageError(std::string(call) + " refused: " +
                          (known ? kReasons[-status - 1] : "status " + std::to_string(status)));
}
}  // namespace

void EccRijndael::DestroyCrypt() { Destroy(); }

std::int32_t EccRijndael::MakePublicKey(std::vector<std::uint8_t>& publicKey) {
    std::vector<std::uint8_t> key(kPublicKeyBytes, 0);
    // The status is not checked here but returned, and publicKey is replaced whatever it says, so
    // the caller must look at the result before using the key.
    const std::int32_t result = makePublicKey(key.data());
    publicKey = std::move(key);
    return result;
}

void EccRijndael::SetSessionKey(std::span<const std::uint8_t> encryptedSessionkey) {
    // The library reads exactly 32 bytes, with no length to go by.
    if (encryptedSessionkey.size() != kSessionKeyBytes)
        throw NetMessageError("A session key is 32 bytes, not " + std::to_string(encryptedSessionkey.size()) + ".");
    check(setSessionKey(encryptedSessionkey.data()), "setSessionKey");
}

namespace {
// A length of 0 passes, and a source longer than the packet is fine: 20 bytes with srcLen 16 gives
// 16, and the last 4 are ignored.
std::size_t checkedLength(std::span<const std::uint8_t> src, std::int32_t srcLen) {
    if (srcLen < 0 || src.size() < static_cast<std::size_t>(srcLen))
        throw NetMessageError("The source holds fewer bytes than the packet length.");
    return static_cast<std::size_t>(srcLen);
}
}  // namespace

void EccRijndael::DecryptPacket(std::span<const std::uint8_t> srcBuf, std::vector<std::uint8_t>& decBuf,
                                std::int32_t srcLen) {
    const std::size_t n = checkedLength(srcBuf, srcLen);
    // The library writes here and not into decBuf, so a refused packet leaves decBuf as it was.
    std::vector<std::uint8_t> scratch(n, 0);
    check(decryptPacket(srcBuf.data(), scratch.data(), srcLen), "decryptPacket");
    if (decBuf.size() < n) throw NetMessageError("The destination is shorter than the packet.");
    // decBuf keeps its size: only its first n bytes are overwritten, and anything after them
    // stays.
    std::copy(scratch.begin(), scratch.end(), decBuf.begin());
}

void EccRijndael::EncryptPacket(std::span<const std::uint8_t> srcBuf, std::vector<std::uint8_t>& encBuf,
                                std::int32_t srcLen) {
    const std::size_t n = checkedLength(srcBuf, srcLen);
    // The cipher text gets exactly as many bytes as the packet. Unlike decBuf above, encBuf is
    // replaced as a whole and ends up srcLen bytes long, whatever it held before.
    std::vector<std::uint8_t> out(n, 0);
    check(encryptPacket(srcBuf.data(), out.data(), srcLen), "encryptPacket");
    encBuf = std::move(out);
}

}  // namespace battle::netmsg
