/*
 * Agrees on a shared secret by X25519 and turns it into two AES-128-CTR streams, one per
 * direction, that encrypt and decrypt packets in place of any length. The order of calls is
 * makePublicKey, setSessionKey with the peer's public key, then packets; Destroy or another
 * makePublicKey ends the session. Key pair and streams live in file-wide variables without a lock,
 * so there is one session at a time and calls must not overlap.
 */
#include "EccDll.h"

#include <string.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#define KEY_BYTES 32
#define AES_BYTES 16

/* The label both ends put in front of the two public keys when deriving a direction's key. */
static const char kLabel[] = "EccDll packet key";

/* Set from makePublicKey until a session starts, null otherwise. */
static EVP_PKEY* own_key;
static uint8_t own_public[KEY_BYTES];
/* Both contexts are set or both are null, which lets setSessionKey test just one of them. */
static EVP_CIPHER_CTX* send_ctx;
static EVP_CIPHER_CTX* recv_ctx;

/* Can be repeated, since freeing null does nothing. Clearing the pointers makes later packet calls
   report that there is no session. */
static void drop_session(void) {
    EVP_CIPHER_CTX_free(send_ctx); /* frees wipe the expanded keys */
    EVP_CIPHER_CTX_free(recv_ctx);
    send_ctx = NULL;
    recv_ctx = NULL;
}

int32_t testdll(void) { return 1; }

void Destroy(void) {
    drop_session();
    EVP_PKEY_free(own_key);
    own_key = NULL;
    OPENSSL_cleanse(own_public, sizeof own_public);
}

/* Ends any running session first. Returns 32, or 0 on failure with nothing kept. `publicKey` may
   be null, otherwise it needs room for 32 bytes. */
int32_t makePublicKey(uint8_t* publicKey) {
    Destroy();
    own_key = EVP_PKEY_Q_keygen(NULL, NULL, "X25519");
    size_t len = KEY_BYTES;
    if (!own_key || EVP_PKEY_get_raw_public_key(own_key, own_public, &len) != 1 || len != KEY_BYTES) {
        Destroy();
        return 0;
    }
    if (publicKey) memcpy(publicKey, own_public, KEY_BYTES);
    return KEY_BYTES;
}

/* Key and IV for the direction from `sender` to `receiver`. */
static int derive(const uint8_t* secret, size_t secret_len, const uint8_t* sender, const uint8_t* receiver,
                  uint8_t out[2 * AES_BYTES]) {
    /* The label without its terminating zero, then both keys: 17 + 32 + 32 = 81 bytes. Sender
       comes first, so the two directions get different keys, and the peer, with the roles swapped,
       derives the same pair. */
    uint8_t info[sizeof kLabel - 1 + 2 * KEY_BYTES];
    memcpy(info, kLabel, sizeof kLabel - 1);
    memcpy(info + sizeof kLabel - 1, sender, KEY_BYTES);
    memcpy(info + sizeof kLabel - 1 + KEY_BYTES, receiver, KEY_BYTES);
    EVP_PKEY_CTX* kdf = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, NULL);
    size_t out_len = 2 * AES_BYTES;
    int ok = kdf && EVP_PKEY_derive_init(kdf) == 1 && EVP_PKEY_CTX_set_hkdf_md(kdf, EVP_sha256()) == 1 &&
             EVP_PKEY_CTX_set1_hkdf_key(kdf, secret, (int)secret_len) == 1 &&
             EVP_PKEY_CTX_add1_hkdf_info(kdf, info, (int)sizeof info) == 1 &&
             EVP_PKEY_derive(kdf, out, &out_len) == 1 && out_len == 2 * AES_BYTES;
    EVP_PKEY_CTX_free(kdf);
    return ok;
}

/* The first 16 bytes are the key, the last 16 the initial counter block. The caller owns the
   returned context. */
static EVP_CIPHER_CTX* start_ctr(const uint8_t key_iv[2 * AES_BYTES]) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    /* Encryption is set up for receiving as well, because CTR mode XORs with the same key stream
       both ways. */
    if (ctx && EVP_EncryptInit_ex(ctx, EVP_aes_128_ctr(), NULL, key_iv, key_iv + AES_BYTES) == 1) return ctx;
    EVP_CIPHER_CTX_free(ctx);
    return NULL;
}

int32_t setSessionKey(const uint8_t* sessionKey) {
    if (!sessionKey) return ECCDLL_BAD_ARGUMENT;
    /* Tested before the key pair, which is gone once a session runs; a second call thus reports
       the session in use. */
    if (send_ctx) return ECCDLL_SESSION_IN_USE;
    if (!own_key) return ECCDLL_NO_KEY_PAIR;
    EVP_PKEY* peer = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, NULL, sessionKey, KEY_BYTES);
    EVP_PKEY_CTX* ctx = peer ? EVP_PKEY_CTX_new(own_key, NULL) : NULL;
    uint8_t secret[KEY_BYTES];
    size_t secret_len = sizeof secret;
    uint8_t send_key[2 * AES_BYTES], recv_key[2 * AES_BYTES];
    /* libcrypto refuses a peer key whose shared secret is all zeros. */
    int32_t status = ECCDLL_BAD_PEER_KEY;
    if (ctx && EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_derive_set_peer(ctx, peer) == 1 &&
        EVP_PKEY_derive(ctx, secret, &secret_len) == 1) {
        /* The peer key was accepted, so a failure from here on is reported as a general one. */
        status = ECCDLL_FAILED;
        if (derive(secret, secret_len, own_public, sessionKey, send_key) &&
            derive(secret, secret_len, sessionKey, own_public, recv_key)) {
            send_ctx = start_ctr(send_key);
            recv_ctx = start_ctr(recv_key);
            if (send_ctx && recv_ctx) {
                status = ECCDLL_OK;
            } else {
                /* One of the two may have started; neither is kept alone. */
                drop_session();
            }
        }
    }
    /* Reached on success and failure alike. Unlike a plain memset, this wipe is not optimised
       away. After a failure the key pair remains, so another peer key can be tried. */
    OPENSSL_cleanse(secret, sizeof secret);
    OPENSSL_cleanse(send_key, sizeof send_key);
    OPENSSL_cleanse(recv_key, sizeof recv_key);
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(peer);
    if (status == ECCDLL_OK) {
        /* The private key has done its work; without it the session cannot be started again. */
        EVP_PKEY_free(own_key);
        own_key = NULL;
    }
    return status;
}

/* The stream position carries over between calls: packets of 10 and 6 bytes use key stream bytes 0
   to 9 and 10 to 15. The receiver must therefore process the bytes in the order they were
   encrypted, without loss or repeats. `src` and `dst` may be the same buffer. */
static int32_t run(EVP_CIPHER_CTX* ctx, const uint8_t* src, uint8_t* dst, int32_t length) {
    if (!ctx) return ECCDLL_NO_SESSION;
    if (length < 0 || (length > 0 && (!src || !dst))) return ECCDLL_BAD_ARGUMENT;
    /* A length of 0 succeeds, even with null buffers, but only while a session exists. */
    if (length == 0) return ECCDLL_OK;
    int out_len = 0;
    if (EVP_EncryptUpdate(ctx, dst, &out_len, src, length) != 1 || out_len != length) return ECCDLL_FAILED;
    return ECCDLL_OK;
}

int32_t decryptPacket(const uint8_t* src, uint8_t* dst, int32_t length) { return run(recv_ctx, src, dst, length); }

int32_t encryptPacket(const uint8_t* src, uint8_t* dst, int32_t length) { return run(send_ctx, src, dst, length); }
