/*
 * Decides from the leading bytes whether data looks like Ogg, MP3 or WAV, and for WAV also walks
 * the chunk list to check every declared size against the bytes present.
 */
#include "engine/audio/AudioGuard.h"

#include <cstdint>

namespace engine {
namespace {

// Reads four bytes, lowest first; the caller must ensure that at + 3 is inside the view. Going
// through unsigned char stops high bytes from being sign-extended.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

bool wavChunksFit(std::string_view bytes, std::string& why) {
    if (bytes.size() < 12 || bytes.substr(8, 4) != "WAVE") {
        why = "a RIFF file that is not a WAVE";
        return false;
    }
    std::size_t at = 12;
    while (bytes.size() - at >= 8) {
        const std::uint64_t size = le32(bytes, at + 4);
        const std::uint64_t left = bytes.size() - at - 8;
        if (size > left) {
            why = "a WAV chunk longer than the file";
            return false;
        }
        // A chunk of size 5 advances by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
        // A last odd chunk may lack its padding byte. Leaving here also keeps the unsigned
        // subtraction in the loop condition from wrapping.
        if (at > bytes.size()) break;
    }
    return true;
}

}  // namespace

bool soundBytesAcceptable(std::string_view bytes, std::string& why) {
    if (bytes.starts_with("OggS") || bytes.starts_with("ID3")) return true;
    if (bytes.starts_with("RIFF")) return wavChunksFit(bytes, why);
    // An MP3 frame begins with eleven set bits: all of the first byte and the top three of the
    // second.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0xE0)
        return true;
    why = "not Ogg, MP3 or WAV";
    return false;
}

}  // namespace engine
