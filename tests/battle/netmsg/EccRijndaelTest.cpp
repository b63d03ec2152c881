// The project's cipher library through its bindings, against a peer that does the same key
// agreement and packet cipher with libcrypto directly. The peer's three primitives are first
// held to the published test vectors, so that agreeing with the peer means agreeing with the
// standards and not merely with a cipher that undoes itself.

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/netmsg/EccRijndael.h"
#include "battle/netmsg/NetClient.h"
#include "battle/netmsg/NetMessage.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

using namespace battle::netmsg;
using Buf = std::vector<std::uint8_t>;

namespace {

const std::string kLibraryDir = LEXI_ECCDLL_DIR;

Buf hex(std::string_view digits) {
    Buf out;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16)));
    return out;
}

Buf text(const std::string& s) { return Buf(s.begin(), s.end()); }

Buf concat(Buf a, const Buf& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Buf slice(const Buf& b, std::size_t from, std::size_t count) {
    return Buf(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(from + count));
}

Buf xorOf(const Buf& a, const Buf& b) {
    Buf out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] ^ b[i];
    return out;
}

// RFC 7748, section 6.1.
const Buf kAlicePrivate = hex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
const Buf kAlicePublic = hex("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
const Buf kBobPrivate = hex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
const Buf kBobPublic = hex("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
const Buf kSharedSecret = hex("4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");

// NIST SP 800-38A, F.5.1 (CTR-AES128.Encrypt).
const Buf kCtrKey = hex("2b7e151628aed2a6abf7158809cf4f3c");
const Buf kCtrCounter = hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
const Buf kCtrPlain = hex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Buf kCtrCipher = hex(
    "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
    "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee");

using PkeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
using CipherCtxPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

PkeyPtr x25519Key(const Buf& privateKey) {
    return PkeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, privateKey.data(), privateKey.size()),
                   EVP_PKEY_free);
}

Buf x25519Public(const Buf& privateKey) {
    const PkeyPtr key = x25519Key(privateKey);
    Buf out(32);
    std::size_t n = out.size();
    EXPECT_TRUE(key && EVP_PKEY_get_raw_public_key(key.get(), out.data(), &n) == 1 && n == 32);
    return out;
}

Buf x25519Shared(const Buf& privateKey, const Buf& peerPublic) {
    const PkeyPtr key = x25519Key(privateKey);
    const PkeyPtr peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublic.data(), peerPublic.size()),
                       EVP_PKEY_free);
    const PkeyCtxPtr ctx(key ? EVP_PKEY_CTX_new(key.get(), nullptr) : nullptr, EVP_PKEY_CTX_free);
    Buf out(32);
    std::size_t n = out.size();
    EXPECT_TRUE(peer && ctx && EVP_PKEY_derive_init(ctx.get()) == 1 &&
                EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) == 1 &&
                EVP_PKEY_derive(ctx.get(), out.data(), &n) == 1 && n == 32);
    return out;
}

// An empty salt is no salt: HKDF then uses a block of zeros.
Buf hkdfSha256(const Buf& ikm, const Buf& salt, const Buf& info, std::size_t length) {
    const PkeyCtxPtr kdf(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr), EVP_PKEY_CTX_free);
    Buf out(length);
    std::size_t n = length;
    EXPECT_TRUE(kdf && EVP_PKEY_derive_init(kdf.get()) == 1 && EVP_PKEY_CTX_set_hkdf_md(kdf.get(), EVP_sha256()) == 1 &&
                (salt.empty() ||
                 EVP_PKEY_CTX_set1_hkdf_salt(kdf.get(), salt.data(), static_cast<int>(salt.size())) == 1) &&
                EVP_PKEY_CTX_set1_hkdf_key(kdf.get(), ikm.data(), static_cast<int>(ikm.size())) == 1 &&
                EVP_PKEY_CTX_add1_hkdf_info(kdf.get(), info.data(), static_cast<int>(info.size())) == 1 &&
                EVP_PKEY_derive(kdf.get(), out.data(), &n) == 1 && n == length);
    return out;
}

// AES-128-CTR whose counter runs on from one call to the next.
class CtrStream {
public:
    CtrStream(const Buf& key, const Buf& counter) : m_ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free) {
        EXPECT_EQ(EVP_EncryptInit_ex(m_ctx.get(), EVP_aes_128_ctr(), nullptr, key.data(), counter.data()), 1);
    }
    Buf run(const Buf& in) {
        Buf out(in.size());
        int n = 0;
        EXPECT_EQ(EVP_EncryptUpdate(m_ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())), 1);
        return out;
    }

private:
    CipherCtxPtr m_ctx;
};

// Key then initial counter block of the direction from `from` to `to`.
struct DirectionKey {
    Buf key, counter;
};

DirectionKey directionKey(const Buf& secret, const Buf& from, const Buf& to) {
    const Buf okm = hkdfSha256(secret, {}, concat(concat(text("EccDll packet key"), from), to), 32);
    return {slice(okm, 0, 16), slice(okm, 16, 16)};
}

Buf randomKey() {
    Buf key(32);
    EXPECT_EQ(RAND_bytes(key.data(), static_cast<int>(key.size())), 1);
    return key;
}

// The far end of a session, built on the primitives above.
class TestPeer {
public:
    explicit TestPeer(Buf privateKey = randomKey()) : m_private(std::move(privateKey)), m_public(x25519Public(m_private)) {}
    const Buf& publicKey() const { return m_public; }

    void agree(const Buf& theirs) {
        const Buf secret = x25519Shared(m_private, theirs);
        const DirectionKey out = directionKey(secret, m_public, theirs);
        const DirectionKey in = directionKey(secret, theirs, m_public);
        m_send.emplace(out.key, out.counter);
        m_recv.emplace(in.key, in.counter);
    }
    Buf encrypt(const Buf& plain) { return m_send->run(plain); }
    Buf decrypt(const Buf& cipher) { return m_recv->run(cipher); }

private:
    Buf m_private, m_public;
    std::optional<CtrStream> m_send, m_recv;
};

// The library with a fresh key pair. It is wiped at the end, so that nothing of libcrypto's is
// left behind when the last binding unloads the library.
struct Library {
    EccRijndael ecc{kLibraryDir};
    Buf publicKey;  // the first 32 of the 128 bytes

    Library() {
        ecc.DestroyCrypt();
        Buf made;
        EXPECT_EQ(ecc.MakePublicKey(made), 32);
        publicKey = slice(made, 0, 32);
    }
    ~Library() { ecc.DestroyCrypt(); }

    Buf encrypt(const Buf& plain) {
        Buf out;
        ecc.EncryptPacket(plain, out, static_cast<std::int32_t>(plain.size()));
        return out;
    }
    Buf decrypt(const Buf& cipher) {
        Buf out(cipher.size());
        ecc.DecryptPacket(cipher, out, static_cast<std::int32_t>(cipher.size()));
        return out;
    }
};

// A library and a peer that have agreed on a session.
struct Session : Library {
    TestPeer peer;
    Session() {
        peer.agree(publicKey);
        ecc.SetSessionKey(peer.publicKey());
    }
};

}  // namespace

// ---- the test's own primitives against the published vectors ----

TEST(CipherVectors, X25519OfRfc7748) {
    EXPECT_EQ(x25519Public(kAlicePrivate), kAlicePublic);
    EXPECT_EQ(x25519Public(kBobPrivate), kBobPublic);
    EXPECT_EQ(x25519Shared(kAlicePrivate, kBobPublic), kSharedSecret);
    EXPECT_EQ(x25519Shared(kBobPrivate, kAlicePublic), kSharedSecret);
}

TEST(CipherVectors, HkdfSha256OfRfc5869) {
    const struct {
        const char* name;
        Buf salt, info, okm;
    } cases[] = {
        {"test case 1", hex("000102030405060708090a0b0c"), hex("f0f1f2f3f4f5f6f7f8f9"),
         hex("3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865")},
        // No salt and no info, as the library's derivation has no salt.
        {"test case 3", {}, {},
         hex("8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8")},
    };
    const Buf ikm(22, 0x0b);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hkdfSha256(ikm, c.salt, c.info, 42), c.okm);
    }
}

TEST(CipherVectors, Aes128CtrOfSp800_38a) {
    EXPECT_EQ(CtrStream(kCtrKey, kCtrCounter).run(kCtrPlain), kCtrCipher);
    // In two calls that split a block, the counter runs on.
    CtrStream split(kCtrKey, kCtrCounter);
    const Buf head = split.run(slice(kCtrPlain, 0, 21));
    EXPECT_EQ(concat(head, split.run(slice(kCtrPlain, 21, 43))), kCtrCipher);
}

// ---- the library ----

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

// The library's private key is random, so the test takes the other side with RFC 7748's Bob:
// what the library sends must be AES-128-CTR under the HKDF keys of the X25519 secret of Bob's
// private key and the library's public key, with counters that run on across packets.
TEST(EccRijndael, PacketsAreTheStandardCipherOfTheAgreedSecret) {
    Library lib;
    lib.ecc.SetSessionKey(kBobPublic);
    const Buf secret = x25519Shared(kBobPrivate, lib.publicKey);
    const DirectionKey toBob = directionKey(secret, lib.publicKey, kBobPublic);
    const DirectionKey fromBob = directionKey(secret, kBobPublic, lib.publicKey);

    const Buf sentHead = lib.encrypt(slice(kCtrPlain, 0, 20));
    const Buf sent = concat(sentHead, lib.encrypt(slice(kCtrPlain, 20, 44)));
    EXPECT_EQ(sent, CtrStream(toBob.key, toBob.counter).run(kCtrPlain));

    const Buf received = CtrStream(fromBob.key, fromBob.counter).run(kCtrPlain);
    const Buf receivedHead = lib.decrypt(slice(received, 0, 37));
    EXPECT_EQ(concat(receivedHead, lib.decrypt(slice(received, 37, 27))), kCtrPlain);
}

TEST(EccRijndael, EachSideDecryptsTheOtherAndCountersRunOn) {
    Session s;
    const Buf plain = text("the same packet twice");

    const Buf first = s.encrypt(plain);
    const Buf second = s.encrypt(plain);
    EXPECT_NE(first, plain);
    EXPECT_NE(first, second) << "no keystream is reused";
    EXPECT_EQ(s.peer.decrypt(first), plain);
    EXPECT_EQ(s.peer.decrypt(second), plain);

    const Buf reply = text("and a reply from the peer");
    const Buf sealed = s.peer.encrypt(reply);
    Buf opened(sealed.size() + 3, 0xEE);
    s.ecc.DecryptPacket(sealed, opened, static_cast<std::int32_t>(sealed.size()));
    EXPECT_EQ(slice(opened, 0, reply.size()), reply);
    EXPECT_EQ(opened.back(), 0xEE) << "only srcLen bytes are copied back";

    Buf tooShort(2);
    EXPECT_THROW(s.ecc.DecryptPacket(sealed, tooShort, static_cast<std::int32_t>(sealed.size())), NetMessageError);
}

// The library reads 32 bytes from whatever it is given, so the length is checked first.
TEST(EccRijndael, SessionKeyOfAnyLengthButThirtyTwoIsRefused) {
    for (const std::size_t length : {1u, 31u, 33u, 128u}) {
        SCOPED_TRACE(length);
        Library lib;
        TestPeer peer;
        Buf key = peer.publicKey();
        key.resize(length, 0);
        EXPECT_THROW(lib.ecc.SetSessionKey(key), NetMessageError);

        // The refusal left the key pair for a proper key.
        lib.ecc.SetSessionKey(peer.publicKey());
        peer.agree(lib.publicKey);
        EXPECT_EQ(peer.decrypt(lib.encrypt(text("after the refusal"))), text("after the refusal"));
    }
}

// Restarting a session from the same keys would restart both keystreams.
TEST(EccRijndael, ASecondSessionKeyIsRefusedAndTheSessionRunsOn) {
    const struct {
        const char* name;
        bool samePeer;
    } cases[] = {{"the same peer key again", true}, {"another peer's key", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const Buf p1(64, 'a'), p2(64, 'b');
        const Buf c1 = s.encrypt(p1);
        const TestPeer other;
        EXPECT_THROW(s.ecc.SetSessionKey(c.samePeer ? s.peer.publicKey() : other.publicKey()), NetMessageError);
        const Buf c2 = s.encrypt(p2);
        EXPECT_NE(xorOf(c1, c2), xorOf(p1, p2)) << "the keystream started again";
        EXPECT_EQ(s.peer.decrypt(c1), p1);
        EXPECT_EQ(s.peer.decrypt(c2), p2);
    }
}

TEST(EccRijndael, OnlyAFreshKeyPairTakesASessionKeyAgain) {
    Session s;
    s.ecc.DestroyCrypt();
    EXPECT_THROW(s.ecc.SetSessionKey(s.peer.publicKey()), NetMessageError) << "Destroy leaves no key pair";

    Buf made;
    ASSERT_EQ(s.ecc.MakePublicKey(made), 32);
    const Buf fresh = slice(made, 0, 32);
    EXPECT_NE(fresh, s.publicKey);
    s.ecc.SetSessionKey(s.peer.publicKey());
    s.peer.agree(fresh);
    EXPECT_EQ(s.peer.decrypt(s.encrypt(text("a new session"))), text("a new session"));
}

// u = 0 and u = 1 are of small order: the shared secret would be all zeros.
TEST(EccRijndael, SmallOrderPeerKeysAreRefused) {
    Buf one(32, 0);
    one[0] = 1;
    for (const Buf& key : {Buf(32, 0), one}) {
        SCOPED_TRACE(static_cast<int>(key[0]));
        Library lib;
        EXPECT_THROW(lib.ecc.SetSessionKey(key), NetMessageError);
        EXPECT_THROW(lib.encrypt(text("not in the clear")), NetMessageError) << "no session, so nothing to encrypt with";

        // No keystream came of the refused key, so the pair may still take a proper one.
        TestPeer peer;
        lib.ecc.SetSessionKey(peer.publicKey());
        peer.agree(lib.publicKey);
        EXPECT_EQ(peer.decrypt(lib.encrypt(text("ok"))), text("ok"));
    }
}

TEST(EccRijndael, PacketCallsWithoutASessionRaise) {
    const struct {
        const char* name;
        void (*prepare)(EccRijndael&);
    } cases[] = {
        {"no key pair", [](EccRijndael&) {}},
        {"a key pair only",
         [](EccRijndael& ecc) {
             Buf key;
             ecc.MakePublicKey(key);
         }},
        {"after Destroy",
         [](EccRijndael& ecc) {
             Buf key;
             ecc.MakePublicKey(key);
             TestPeer peer;
             ecc.SetSessionKey(peer.publicKey());
             ecc.DestroyCrypt();
         }},
    };
    const Buf plain = text("late packet");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EccRijndael ecc(kLibraryDir);
        ecc.DestroyCrypt();
        c.prepare(ecc);
        for (const std::int32_t length : {static_cast<std::int32_t>(plain.size()), 0}) {
            Buf enc{9};
            EXPECT_THROW(ecc.EncryptPacket(plain, enc, length), NetMessageError);
            Buf dec(plain.size(), 0x11);
            EXPECT_THROW(ecc.DecryptPacket(plain, dec, length), NetMessageError);
            EXPECT_EQ(dec, Buf(plain.size(), 0x11)) << "the destination is left alone";
        }
        ecc.DestroyCrypt();
    }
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

    Session s;
    s.ecc.EncryptPacket({}, out, 0);
    EXPECT_TRUE(out.empty());
    Buf dec{7};
    s.ecc.DecryptPacket({}, dec, 0);
    EXPECT_EQ(dec, Buf{7});
}

// The client hands any non-empty key to the binding, which refuses what the library cannot take.
TEST(NetClientCipher, RefusedKeysAndMissingSessionsRaiseThroughTheClient) {
    engine::testing::Harness harness;
    NetTcpClient* client = engine::SceneObject::create("net")->addComponent<NetTcpClient>();
    client->setCipherFolder(kLibraryDir);
    Bytes key;
    ASSERT_EQ(client->MakePublicKey(key), 32);

    Bytes dec(4, 0);
    EXPECT_THROW(client->DecryptPacket(Bytes(4, 1), dec, 4), NetMessageError) << "no session yet";
    for (const Bytes& bad : {Bytes{1}, Bytes(33, 1), Bytes(32, 0)}) {
        SCOPED_TRACE(bad.size());
        EXPECT_THROW(client->SetSessionKey(bad), NetMessageError);
    }

    TestPeer peer;
    client->SetSessionKey(peer.publicKey());
    peer.agree(slice(key, 0, 32));
    const Buf sealed = peer.encrypt(text("hello"));
    dec.assign(sealed.size(), 0);
    client->DecryptPacket(sealed, dec, static_cast<std::int32_t>(sealed.size()));
    EXPECT_EQ(dec, text("hello"));
    EXPECT_THROW(client->SetSessionKey(peer.publicKey()), NetMessageError);

    client->SetSessionKey(std::nullopt);  // wipes the library's state
    EXPECT_FALSE(client->hasCipher());
}

TEST(NativeLibrary, MissingSymbolOrRelativeNameRaisesOnTheCall) {
    NativeLibrary library(EccRijndael::libraryFile(kLibraryDir));
    EXPECT_NE(library.symbol("testdll"), nullptr);
    EXPECT_THROW(library.symbol("noSuchEntry"), NetMessageError);
    EXPECT_NE(library.symbol("Destroy"), nullptr) << "a failed lookup leaves the library usable";

    NativeLibrary bare("libEccDll.so");
    EXPECT_THROW(bare.symbol("testdll"), NetMessageError) << "never through the search path";
}
