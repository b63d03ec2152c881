// The shared text helpers: which bytes count as white space at the ends of a value, and a
// replacement that neither loops on its own output nor on an empty pattern.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/TextUtil.h"

namespace {

TEST(TextUtil, TrimTakesAsciiWhiteSpaceOffBothEndsOnly) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  value\t", "value"},
        {" \t value \r\n", "value"},
        // Line breaks in front and vertical tab or form feed anywhere at the ends count too
        // (the header, enum-list and time-stamp readers once kept them).
        {"\r\nvalue", "value"},
        {"\vvalue\f", "value"},
        {"\n\v\f\r\t x", "x"},
        {"two words", "two words"},
        {" a \t b ", "a \t b"},
        // No byte of a UTF-8 character is white space, whatever the locale.
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
        {"\xEA\xB0\x80 ", "\xEA\xB0\x80"},
        {"", ""},
        {" \t\r\n\v\f", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::trim(c.text), std::string_view(c.expected)) << '"' << c.text << '"';
}

TEST(TextUtil, ReplaceAllGoesLeftToRightOverTheOriginalText) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"a\\nb\\n", "\\n", "\n", "a\nb\n"},
        {"[{error_code}] {error_code}", "{error_code}", "42", "[42] 42"},
        {"x[GL:]y[GL:]", "[GL:]", "", "xy"},
        // The replacement holds the pattern: it is not searched again.
        {"aba", "a", "aa", "aabaa"},
        // Overlapping matches: the leftmost is taken and the search goes on after it.
        {"aaa", "aa", "b", "ba"},
        {"none here", "zz", "y", "none here"},
        // An empty pattern changes nothing (two of the copies this replaced never ended on one).
        {"ab", "", "x", "ab"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        engine::replaceAll(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << '"' << c.text << "\" with \"" << c.from << "\" -> \"" << c.to << '"';
    }
}

}  // namespace
