// The packet cipher is kept (no frame passes through it): what it encrypts it decrypts, every
// call starts afresh from the key, and the key matters.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/net/Network_Crypt.h"

using battle::net::Network_Crypt;
using Bytes = std::vector<std::uint8_t>;

TEST(NetworkCrypt, DecryptUndoesEncryptAndEachCallStartsFromTheKey) {
    Network_Crypt::Key key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(0x30 + i);
    Network_Crypt crypt(key);
    const std::string text = "SC_BATTLE_QUESTION and a longer tail of plain text";
    const Bytes plain(text.begin(), text.end());

    Bytes secret(plain.size()), again(plain.size()), back(plain.size());
    crypt.cypher(plain.data(), secret.data(), plain.size(), true);
    crypt.cypher(plain.data(), again.data(), plain.size(), true);
    crypt.cypher(secret.data(), back.data(), secret.size(), false);
    EXPECT_NE(secret, plain);
    EXPECT_EQ(again, secret) << "no state carries over between calls";
    EXPECT_EQ(back, plain);

    Network_Crypt::Key other = key;
    other[15] ^= 1;
    Network_Crypt crypt2(other);
    Bytes secret2(plain.size());
    crypt2.cypher(plain.data(), secret2.data(), plain.size(), true);
    EXPECT_NE(secret2, secret);

    // In place, as a frame would be.
    Bytes inPlace = plain;
    crypt.cypher(inPlace.data(), inPlace.data(), inPlace.size(), true);
    EXPECT_EQ(inPlace, secret);
}
