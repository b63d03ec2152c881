/*
 * Encrypts or decrypts a buffer one byte at a time, under a lock because every intermediate value
 * lives in members. cypher clears that state and copies the key into bcryptkey, then for each byte
 * assemble calls code eight times and leaves a 16-bit word in inter. The plain byte is folded into
 * bcryptkey, so later mask bytes depend on the text before them.
 */
#include "battle/net/Network_Crypt.h"

namespace battle::net {

void Network_Crypt::fin() {
    bcryptkey.fill(0);
    x1a0.fill(0);
    ax = bx = cx = dx = si = tmp = x1a2 = res = i = inter = 0;
    bfc = bfd = compte = 0;
    b = 0;
}

// The 16-bit mixing step; all arithmetic wraps at 16 bits.
void Network_Crypt::code() {
    dx = static_cast<std::uint16_t>(x1a2 + i);
    ax = x1a0[i];
    cx = 0x015A;
    bx = 0x4E35;

    tmp = ax;
    ax = si;
    si = tmp;

    tmp = ax;
    ax = dx;
    dx = tmp;

    if (ax != 0) ax = static_cast<std::uint16_t>(ax * bx);

    tmp = ax;
    ax = cx;
    cx = tmp;

    if (ax != 0) {
        ax = static_cast<std::uint16_t>(ax * si);
        cx = static_cast<std::uint16_t>(ax + cx);
    }

    tmp = ax;
    ax = si;
    si = tmp;
    ax = static_cast<std::uint16_t>(ax * bx);
    dx = static_cast<std::uint16_t>(cx + dx);

    ax = static_cast<std::uint16_t>(ax + 1);

    x1a2 = dx;
    x1a0[i] = ax;

    res = static_cast<std::uint16_t>(ax ^ dx);
    i = static_cast<std::uint16_t>(i + 1);
}

void Network_Crypt::assemble() {
    auto word = [this](int k) {
        return static_cast<std::uint16_t>((bcryptkey[2 * k] << 8) | bcryptkey[2 * k + 1]);
    };
    x1a0[0] = word(0);
    code();
    inter = res;
    for (int k = 1; k < 8; ++k) {
        x1a0[k] = static_cast<std::uint16_t>(x1a0[k - 1] ^ word(k));
        code();
        inter = static_cast<std::uint16_t>(inter ^ res);
    }
    // code has moved i up to 8, one past the end of x1a0, so the next byte must start from 0
    // again. x1a2 carries over.
    i = 0;
}

void Network_Crypt::cypher(const std::uint8_t* src, std::uint8_t* dst, std::size_t len, bool encdec) {
    if (src == nullptr || dst == nullptr) return;
    std::lock_guard<std::mutex> guard(m_lock);
    fin();
    bcryptkey = m_key;
    for (std::size_t n = 0; n < len; ++n) {
        std::uint8_t c = src[n];
        assemble();
        bfc = static_cast<std::uint16_t>(inter >> 8);
        bfd = static_cast<std::uint16_t>(inter & 0xFF);
        // The mask is the two halves of inter combined: 0x1234 gives 0x12 ^ 0x34 = 0x26. The key
        // loop needs the plain byte, so decryption unmasks before it and encryption masks after
        // it.
        if (!encdec) c = static_cast<std::uint8_t>(c ^ (bfc ^ bfd));
        for (compte = 0; compte < 16; ++compte) bcryptkey[compte] = static_cast<std::uint8_t>(bcryptkey[compte] ^ c);
        if (encdec) c = static_cast<std::uint8_t>(c ^ (bfc ^ bfd));
        b = c;
        dst[n] = c;
    }
}

}  // namespace battle::net
