// The project's cipher library through its bindings, against a peer that does the same key
// agreement and packet cipher with libcrypto directly.

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/netmsg/EccRijndael.h"
#include "battle/netmsg/NetMessage.h"

using namespace battle::netmsg;
using Buf = std::vector<std::uint8_t>;

namespace {

const std::string kLibraryDir = LEXI_ECCDLL_DIR;

// The far end: an X25519 key, HKDF-SHA256 over the shared secret with the label and the sender's
// then the receiver's public key as info, one AES-128-CTR stream per direction.
class TestPeer {
public:
    TestPeer() : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "X25519"), EVP_PKEY_free) {
        std::size_t len = pub.size();
        EXPECT_EQ(EVP_PKEY_get_raw_public_key(key.get(), pub.data(), &len), 1);
    }
    ~TestPeer() {
        EVP_CIPHER_CTX_free(send);
        EVP_CIPHER_CTX_free(recv);
    }
    const std::array<std::uint8_t, 32>& publicKey() const { return pub; }

    void agree(const std::uint8_t* theirs) {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> peer(
            EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, theirs, 32), EVP_PKEY_free);
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                        EVP_PKEY_CTX_free);
        std::array<std::uint8_t, 32> secret{};
        std::size_t n = secret.size();
        ASSERT_EQ(EVP_PKEY_derive_init(ctx.get()), 1);
        ASSERT_EQ(EVP_PKEY_derive_set_peer(ctx.get(), peer.get()), 1);
        ASSERT_EQ(EVP_PKEY_derive(ctx.get(), secret.data(), &n), 1);
        send = stream(secret, pub.data(), theirs);
        recv = stream(secret, theirs, pub.data());
    }
    Buf encrypt(const Buf& plain) { return run(send, plain); }
    Buf decrypt(const Buf& cipher) { return run(recv, cipher); }

private:
    static EVP_CIPHER_CTX* stream(const std::array<std::uint8_t, 32>& secret, const std::uint8_t* from,
                                  const std::uint8_t* to) {
        const std::string label = "EccDll packet key";
        Buf info(label.begin(), label.end());
        info.insert(info.end(), from, from + 32);
        info.insert(info.end(), to, to + 32);
        std::array<std::uint8_t, 32> keyIv{};
        std::size_t n = keyIv.size();
        EVP_PKEY_CTX* kdf = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
        EXPECT_EQ(EVP_PKEY_derive_init(kdf), 1);
        EXPECT_EQ(EVP_PKEY_CTX_set_hkdf_md(kdf, EVP_sha256()), 1);
        EXPECT_EQ(EVP_PKEY_CTX_set1_hkdf_key(kdf, secret.data(), 32), 1);
        EXPECT_EQ(EVP_PKEY_CTX_add1_hkdf_info(kdf, info.data(), static_cast<int>(info.size())), 1);
        EXPECT_EQ(EVP_PKEY_derive(kdf, keyIv.data(), &n), 1);
        EVP_PKEY_CTX_free(kdf);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), nullptr, keyIv.data(), keyIv.data() + 16);
        return ctx;
    }
    static Buf run(EVP_CIPHER_CTX* ctx, const Buf& in) {
        Buf out(in.size());
        int n = 0;
        EVP_EncryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
        return out;
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
    std::array<std::uint8_t, 32> pub{};
    EVP_CIPHER_CTX* send = nullptr;
    EVP_CIPHER_CTX* recv = nullptr;
};

struct Session {
    EccRijndael ecc{kLibraryDir};
    TestPeer peer;
    Buf publicKey;

    Session() {
        ecc.DestroyCrypt();
        ecc.MakePublicKey(publicKey);
        peer.agree(publicKey.data());
        ecc.SetSessionKey(peer.publicKey());
    }
};

Buf text(const std::string& s) { return Buf(s.begin(), s.end()); }

}  // namespace

TEST(EccRijndael, PublicKeyIsThirtyTwoBytesOfAHundredAndTwentyEight) {
    EccRijndael ecc(kLibraryDir);
    Buf key;
    EXPECT_EQ(ecc.MakePublicKey(key), 32);
    ASSERT_EQ(key.size(), EccRijndael::kPublicKeyBytes);
    EXPECT_TRUE(std::any_of(key.begin(), key.begin() + 32, [](std::uint8_t b) { return b != 0; }));
    EXPECT_TRUE(std::all_of(key.begin() + 32, key.end(), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(ecc.testdll(), 1);
    ecc.DestroyCrypt();
}

TEST(EccRijndael, EachSideDecryptsTheOtherAndCountersRunOn) {
    Session s;
    const Buf plain = text("the same packet twice");

    Buf first, second;
    s.ecc.EncryptPacket(plain, first, static_cast<std::int32_t>(plain.size()));
    s.ecc.EncryptPacket(plain, second, static_cast<std::int32_t>(plain.size()));
    EXPECT_NE(first, plain);
    EXPECT_NE(first, second) << "no keystream is reused";
    EXPECT_EQ(s.peer.decrypt(first), plain);
    EXPECT_EQ(s.peer.decrypt(second), plain);

    const Buf reply = text("and a reply from the peer");
    const Buf sealed = s.peer.encrypt(reply);
    Buf opened(sealed.size() + 3, 0xEE);
    s.ecc.DecryptPacket(sealed, opened, static_cast<std::int32_t>(sealed.size()));
    EXPECT_EQ(Buf(opened.begin(), opened.begin() + static_cast<long>(reply.size())), reply);
    EXPECT_EQ(opened.back(), 0xEE) << "only srcLen bytes are copied back";

    Buf tooShort(2);
    EXPECT_THROW(s.ecc.DecryptPacket(sealed, tooShort, static_cast<std::int32_t>(sealed.size())), NetMessageError);
    s.ecc.DestroyCrypt();
}

TEST(EccRijndael, AfterDestroyNothingIsWritten) {
    Session s;
    s.ecc.DestroyCrypt();
    const Buf sealed = s.peer.encrypt(text("late packet"));
    Buf opened(sealed.size(), 0x11);
    s.ecc.DecryptPacket(sealed, opened, static_cast<std::int32_t>(sealed.size()));
    EXPECT_EQ(opened, Buf(sealed.size(), 0)) << "the destination stays zero";
    Buf enc;
    s.ecc.EncryptPacket(sealed, enc, static_cast<std::int32_t>(sealed.size()));
    EXPECT_EQ(enc, Buf(sealed.size(), 0));
}

TEST(EccRijndael, ZeroLengthPacketsStillCallTheLibrary) {
    // An empty folder: the first call raises, proving the call reached the loader.
    const auto empty = std::filesystem::temp_directory_path() / "lexi-eccdll-empty";
    std::filesystem::create_directories(empty);
    EccRijndael missing(empty.string());
    Buf out{1, 2};
    EXPECT_THROW(missing.EncryptPacket({}, out, 0), NetMessageError);
    EXPECT_THROW(missing.DecryptPacket({}, out, 0), NetMessageError);
    EXPECT_THROW(missing.DestroyCrypt(), NetMessageError);
    Buf key;
    EXPECT_THROW(missing.MakePublicKey(key), NetMessageError);

    EccRijndael ecc(kLibraryDir);
    ecc.EncryptPacket({}, out, 0);
    EXPECT_TRUE(out.empty());
    Buf dec{7};
    ecc.DecryptPacket({}, dec, 0);
    EXPECT_EQ(dec, Buf{7});
}

TEST(NativeLibrary, MissingSymbolOrRelativeNameRaisesOnTheCall) {
    NativeLibrary library(EccRijndael::libraryFile(kLibraryDir));
    EXPECT_NE(library.symbol("testdll"), nullptr);
    EXPECT_THROW(library.symbol("noSuchEntry"), NetMessageError);
    EXPECT_NE(library.symbol("Destroy"), nullptr) << "a failed lookup leaves the library usable";

    NativeLibrary bare("libEccDll.so");
    EXPECT_THROW(bare.symbol("testdll"), NetMessageError) << "never through the search path";
}
