// The percent-encodings of request texts (urlPathSegment, formUrlEncode): the output keeps to its
// alphabet, never holds a '/' or '&' that could start a new segment or field, and decodes back to
// the very text.
#include <string>

#include "engine/net/UrlEncoding.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes `encoded`, checking that every byte is in `kept`, a letter, a digit or %XX.
std::string decode(const std::string& encoded, std::string_view kept, bool plusIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            FUZZ_CHECK(i + 2 < encoded.size(), "a '%' at the end of an encoding");
            const int high = hexValue(encoded[i + 1]);
            const int low = hexValue(encoded[i + 2]);
            FUZZ_CHECK(high >= 0 && low >= 0, "a '%' that does not start %XX");
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (plusIsSpace && c == '+') {
            out += ' ';
        } else {
            FUZZ_CHECK(isAlnum(c) || kept.find(c) != std::string_view::npos, "a byte outside the encoding's alphabet");
            out += c;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::bytesOf(data, size);
    FUZZ_CHECK(decode(engine::urlPathSegment(text), "-._~", false) == text, "a path segment does not decode to its text");
    FUZZ_CHECK(decode(engine::formUrlEncode(text), "*-._", true) == text, "a form value does not decode to its text");
    return 0;
}
