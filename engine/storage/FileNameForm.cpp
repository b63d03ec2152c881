#include "engine/storage/FileNameForm.h"

#include <string_view>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr std::string_view kDigestMarker = "%~";
constexpr std::size_t kDigestDigits = 16;

// The longest prefix of `form` of at most `limit` bytes that ends between two characters.
std::size_t cutPoint(std::string_view form, std::size_t limit) {
    std::size_t at = limit;
    // '%' only ever starts a %XX, so one within the last two bytes means the cut would split it.
    if (at >= 1 && form[at - 1] == '%') at -= 1;
    else if (at >= 2 && form[at - 2] == '%') at -= 2;
    // A UTF-8 character has at most three continuation bytes; text that is not UTF-8 is cut anywhere.
    for (int back = 0; back < 3 && at > 0 && utf8::isContinuation(form[at]); ++back) --at;
    return at;
}

}  // namespace

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string fileNameForm(std::string_view text) {
    static constexpr std::string_view kRefused = "/\\:*?\"<>|%";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || kRefused.find(ch) != std::string_view::npos) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += ch;
        }
    }
    if (out.size() <= kFileNameFormMax) return out;

    out.resize(cutPoint(out, kFileNameFormMax - kDigestMarker.size() - kDigestDigits));
    out += kDigestMarker;
    const std::uint64_t digest = fnv1a64(text);
    for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(digest >> shift) & 0x0F];
    return out;
}

}  // namespace engine
