#pragma once
// The PC1 stream cipher with a 128-bit key. The frame layer keeps one but passes no byte
// through it: the servers speak in the clear. The key comes from the caller (a setting).

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace battle::net {

class Network_Crypt {
public:
    using Key = std::array<std::uint8_t, 16>;

    explicit Network_Crypt(const Key& key) : m_key(key) {}

    // PC1 over the first `len` bytes of `src` into `dst` (which may be `src`); `encdec` true
    // encrypts, false decrypts. Every call starts from a fresh state and the configured key.
    void cypher(const std::uint8_t* src, std::uint8_t* dst, std::size_t len, bool encdec);

private:
    void fin();
    void code();
    void assemble();

    std::mutex m_lock;
    Key m_key;

    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, tmp = 0, x1a2 = 0, res = 0, i = 0, inter = 0;
    std::uint16_t bfc = 0, bfd = 0, compte = 0;
    std::array<std::uint16_t, 8> x1a0{};
    std::array<std::uint8_t, 16> bcryptkey{};
    std::uint8_t b = 0;
};

}  // namespace battle::net
