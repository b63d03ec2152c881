/* Entry points of the message framework's cipher library.
 *
 * makePublicKey makes an X25519 key pair and writes the 32-byte public key at the start of the
 * caller's buffer (128 bytes; the rest is left alone); the result is 32, or 0 when no pair could
 * be made. setSessionKey reads the peer's 32-byte public key. HKDF-SHA256 over the shared secret
 * gives each direction its own AES-128-CTR key and IV; the counters run on across calls.
 *
 * One session per key pair: once the session keys exist the private key is wiped, and a second
 * setSessionKey is refused until makePublicKey has made a fresh pair, so no keystream is ever
 * started twice. A refused peer key (one of small order, say) leaves the pair for a proper key.
 *
 * Every call but testdll and Destroy returns a status (ECCDLL_OK or a negative reason). Without
 * a session the packet calls write nothing. There is no integrity check: the output is exactly
 * as long as the input. Destroy wipes all state. */
#ifndef ECCDLL_H
#define ECCDLL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ECCDLL_EXPORT __attribute__((visibility("default")))

enum {
    ECCDLL_OK = 0,
    ECCDLL_NO_KEY_PAIR = -1,     /* setSessionKey before makePublicKey, or after Destroy */
    ECCDLL_SESSION_IN_USE = -2,  /* a session already runs on this key pair */
    ECCDLL_BAD_PEER_KEY = -3,    /* no shared secret with that key */
    ECCDLL_NO_SESSION = -4,      /* a packet call with no session */
    ECCDLL_BAD_ARGUMENT = -5,    /* a null buffer or a negative length */
    ECCDLL_FAILED = -6           /* libcrypto refused */
};

ECCDLL_EXPORT int32_t testdll(void);
ECCDLL_EXPORT void Destroy(void);
ECCDLL_EXPORT int32_t makePublicKey(uint8_t* publicKey);
ECCDLL_EXPORT int32_t setSessionKey(const uint8_t* sessionKey);
ECCDLL_EXPORT int32_t decryptPacket(const uint8_t* src, uint8_t* dst, int32_t length);
ECCDLL_EXPORT int32_t encryptPacket(const uint8_t* src, uint8_t* dst, int32_t length);

#ifdef __cplusplus
}
#endif

#endif
