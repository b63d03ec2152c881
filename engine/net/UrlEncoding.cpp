/*
 * Both public functions run the same byte-by-byte encoder and differ only in the punctuation they
 * keep and in how they write a space. For "a b~" a path segment gives "a%20b~" and a form value
 * "a+b%7E".
 */
#include "engine/net/UrlEncoding.h"

namespace engine {
namespace {

bool isAsciiAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The parameter must be unsigned: a negative char would index outside kHex. 0x2F ('/') gives
// "%2F".
void appendPercent(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

template <class KeepFn>
std::string encode(std::string_view text, KeepFn keep, bool spaceAsPlus) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || keep(c))
            out += static_cast<char>(c);
        else if (spaceAsPlus && c == ' ')
            out += '+';
        else
            appendPercent(out, c);
    }
    return out;
}

}  // namespace

std::string urlPathSegment(std::string_view text) {
    return encode(text, [](unsigned char c) { return c == '-' || c == '.' || c == '_' || c == '~'; }, false);
}

// A literal '+' is not kept and becomes %2B, so it stays distinct from a space.
std::string formUrlEncode(std::string_view text) {
    return encode(text, [](unsigned char c) { return c == '*' || c == '-' || c == '.' || c == '_'; }, true);
}

}  // namespace engine
