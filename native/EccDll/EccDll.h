/* Entry points of the message framework's cipher library.
 *
 * makePublicKey makes an X25519 key pair and writes the 32-byte public key at the start of the
 * caller's buffer (128 bytes; the rest is left alone); the result is 32. setSessionKey takes the
 * peer's 32-byte public key. HKDF-SHA256 over the shared secret gives each direction its own
 * AES-128-CTR key and IV; the counters run on across calls, so no keystream is reused. Without a
 * session key the packet calls write nothing. There is no integrity check: the output is exactly
 * as long as the input. Destroy wipes all state. */
#ifndef ECCDLL_H
#define ECCDLL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ECCDLL_EXPORT __attribute__((visibility("default")))

ECCDLL_EXPORT int32_t testdll(void);
ECCDLL_EXPORT void Destroy(void);
ECCDLL_EXPORT int32_t makePublicKey(uint8_t* publicKey);
ECCDLL_EXPORT void setSessionKey(const uint8_t* sessionKey);
ECCDLL_EXPORT void decryptPacket(const uint8_t* src, uint8_t* dst, int32_t length);
ECCDLL_EXPORT void encryptPacket(const uint8_t* src, uint8_t* dst, int32_t length);

#ifdef __cplusplus
}
#endif

#endif
