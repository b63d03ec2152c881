// The one UTF-8 decoder: well-formed characters whole, and every malformed form (the ones the
// private decoders it replaced read differently among them) as U+FFFD over one byte.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Utf8.h"

namespace utf8 = engine::utf8;

namespace {

TEST(Utf8, DecodesWellFormedCharactersAndRefusesTheRestOneByteAtATime) {
    struct Case {
        const char* name;
        // A string_view, so that the NUL case can state its length. Built from a plain literal it
        // would stop at the NUL and be empty.
        std::string_view bytes;
        // For a malformed case this is the replacement character. "\xC0\xAF", for example, would
        // come out as 0x2F, a slash, if its bits were simply joined.
        char32_t codePoint;
        std::size_t length;
    } cases[] = {
        {"ascii", "A", U'A', 1},
        {"two bytes", "\xC3\xA9", U'\u00E9', 2},
        {"hangul", "\xEA\xB0\x80", U'\uAC00', 3},
        {"four bytes", "\xF0\x9F\x8E\xAE", U'\U0001F3AE', 4},
        {"the last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"a NUL byte", std::string_view("\0", 1), 0, 1},
        // Each of these one or more of the old decoders read as a character.
        {"overlong two bytes", "\xC0\xAF", utf8::kReplacement, 1},
        {"overlong NUL in three", "\xE0\x80\x80", utf8::kReplacement, 1},
        {"overlong four bytes", "\xF0\x80\x80\x80", utf8::kReplacement, 1},
        {"a surrogate", "\xED\xA0\x80", utf8::kReplacement, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", utf8::kReplacement, 1},
        {"lead F5", "\xF5\x80\x80\x80", utf8::kReplacement, 1},
        {"a stray continuation", "\x80", utf8::kReplacement, 1},
        {"cut by the end", "\xE2\x82", utf8::kReplacement, 1},
        {"a broken continuation", "\xE2\x28\xA1", utf8::kReplacement, 1},
        {"lead FF", "\xFF", utf8::kReplacement, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const utf8::Decoded d = utf8::decode(c.bytes, 0);
        EXPECT_EQ(d.codePoint, c.codePoint);
        EXPECT_EQ(d.length, c.length);
        // Works as a shorthand because no well-formed case here is U+FFFD itself; the round-trip
        // test below covers that one, which is valid.
        EXPECT_EQ(d.valid, c.codePoint != utf8::kReplacement);
        // Stepping and decoding must agree, or a loop over the text would lose its place.
        EXPECT_EQ(utf8::next(c.bytes, 0), c.length);
    }
}

TEST(Utf8, Utf16UnitsOfWellFormedAndMalformedText) {
    struct Case {
        const char* name;
        // A hex escape swallows every hex digit after it, so a literal that goes on with "b" is
        // split in two.
        std::string_view bytes;
        // A character past U+FFFF takes two units: U+1F3AE becomes D83C DFAE.
        std::u16string units;
    } cases[] = {
        {"ascii and hangul", "a\xEA\xB0\x80", u"a\uAC00"},
        {"a pair for a character past U+FFFF", "\xF0\x9F\x8E\xAE", u"\U0001F3AE"},
        {"one replacement a byte of a surrogate", "a\xED\xA0\x80" "b", u"a\uFFFD\uFFFD\uFFFDb"},
        {"a cut character at the end", "x\xE2\x82", u"x\uFFFD\uFFFD"},
        {"a broken sequence keeps what follows", "\xE2\x28\xA1", u"\uFFFD(\uFFFD"},
        {"empty", "", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::toUtf16(c.bytes), c.units) << c.name;
}

TEST(Utf8, EncodingDecodesBackToTheSameCodePoint) {
    // The edges of each encoded length (7F/80, 7FF/800, FFFF/10000 from above), both neighbours of
    // the surrogate range, and U+FFFD, which is valid when it is really in the text.
    for (const char32_t cp : {U'\0', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000', U'\uFFFD',
                              U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        utf8::appendUtf8(bytes, cp);
        const utf8::Decoded d = utf8::decode(bytes, 0);
        EXPECT_TRUE(d.valid) << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(d.codePoint, cp);
        EXPECT_EQ(d.length, bytes.size());
    }
}

}  // namespace
