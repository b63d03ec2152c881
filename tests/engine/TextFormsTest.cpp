// The encodings of texts for cached file names, address path segments and form bodies.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/net/UrlEncoding.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileNameForm.h"

namespace {

// Checks how fileNameForm turns texts into file names and how urlPathSegment and formUrlEncode
// turn them into URL pieces. Short texts are compared with exact strings. Texts too long for a
// name are checked by their structure, a cut prefix followed by a marker and a digest, with repeat
// building the inputs and percentsAreWhole looking for broken escapes. The long names are also
// used for real files in a temporary folder.
struct Case {
    const char* text;
    const char* expected;
};

TEST(FileNameForm, KeepsPlainTextAndEncodesWhatNamesCannotHold) {
    const Case cases[] = {
        {"apple", "apple"},
        {"ice cream", "ice cream"},
        {"Apple", "Apple"},
        {"AC/DC", "AC%2FDC"},
        {"50%", "50%25"},
        {"a%2Fb", "a%252Fb"},
        {"what?", "what%3F"},
        {"back\\slash", "back%5Cslash"},
        {"line\nbreak", "line%0Abreak"},
        {"학생", "학생"},
        {"it's me & you", "it's me & you"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::fileNameForm(c.text), c.expected) << c.text;
}

// The percent sign is itself escaped, so a/b gives a%2Fb while the text a%2Fb gives a%252Fb. If it
// were left alone, both texts would end up with one name.
TEST(FileNameForm, DifferentTextsNeverShareAName) {
    EXPECT_NE(engine::fileNameForm("a/b"), engine::fileNameForm("a%2Fb"));
    EXPECT_NE(engine::fileNameForm("apple"), engine::fileNameForm("Apple"));
}

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Every '%' of a name starts a %XX, except the one marking the digest of a shortened name.
bool percentsAreWhole(std::string_view name) {
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') continue;
        // The marker has to be skipped before the hex check, because ~ is not a hex digit and
        // would count as a broken escape.
        if (name.substr(i, 2) == "%~") continue;
        // An escape needs two more bytes: in "ab%2" the sign is at index 2, and 2 + 2 reaches the
        // size 4, so the name counts as cut.
        if (i + 2 >= name.size() || !isHex(name[i + 1]) || !isHex(name[i + 2])) return false;
    }
    return true;
}

TEST(FileNameForm, FormsUpToTheLimitKeepTheirNames) {
    // The limit counts bytes of the encoded form and is inclusive: 200 letters keep their name,
    // while the 201 letters of the next test are shortened.
    struct Kept {
        std::string text, expected;
    };
    const Kept cases[] = {
        {repeat("학", 66), repeat("학", 66)},  // 198 bytes
        {repeat("a", 200), repeat("a", 200)},
        {"a" + repeat("/", 66) + "b", "a" + repeat("%2F", 66) + "b"},  // 200 bytes once encoded
    };
    for (const Kept& c : cases) EXPECT_EQ(engine::fileNameForm(c.text), c.expected) << c.text;
}

TEST(FileNameForm, LongTextsGetAPrefixAndADigestThatFitAndOpen) {
    struct Long {
        const char* name;
        std::string text;
        std::string lead;  // the encoded form: `lead`, then whole characters of `unit` bytes
        std::string unit;
    };
    // The leads shift where the cut falls. With 200 - 18 = 182 bytes for the prefix, sixty %2F
    // take 180 bytes alone, 181 after one letter and exactly 182 after two.
    const Long cases[] = {
        {"300 Hangul syllables", repeat("학", 300), "", "학"},
        {"201 letters", repeat("a", 201), "", "a"},
        {"slashes, each a %XX", repeat("/", 100), "", "%2F"},
        {"slashes after one letter", "a" + repeat("/", 100), "a", "%2F"},
        {"slashes after two letters", "ab" + repeat("/", 100), "ab", "%2F"},
        {"four-byte characters after one letter", "a" + repeat("\xF0\x9F\x98\x80", 80), "a", "\xF0\x9F\x98\x80"},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "lexidash-tests" / ("names-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::DataFolder folder(dir);
    for (const Long& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = engine::fileNameForm(c.text);
        EXPECT_LE(name.size(), engine::kFileNameFormMax);
        // The tail is 18 bytes, the marker and 16 of digest. This must stop the test on a shorter
        // name, or the unsigned subtraction below would wrap around.
        ASSERT_GT(name.size(), 18u);
        const std::string prefix = name.substr(0, name.size() - 18);
        EXPECT_EQ(name.substr(prefix.size(), 2), "%~");
        EXPECT_TRUE(percentsAreWhole(name)) << name;
        // The start of the full form, cut between whole characters and as late as they allow.
        ASSERT_GE(prefix.size(), c.lead.size());
        // The division drops any remainder, so a prefix cut inside a unit is rebuilt too short and
        // differs: 181 bytes of %2F would give back only 180.
        EXPECT_EQ(prefix, c.lead + repeat(c.unit, static_cast<int>((prefix.size() - c.lead.size()) / c.unit.size())));
        EXPECT_GT(prefix.size() + c.unit.size(), engine::kFileNameFormMax - 18);
        EXPECT_EQ(engine::fileNameForm(c.text), name) << "the same text, the same name";
        ASSERT_TRUE(folder.writeFileAtomic(name + ".mp3", "x")) << name;
        EXPECT_EQ(folder.readFile(name + ".mp3"), "x");
        EXPECT_TRUE(folder.setAside(name + ".mp3").has_value());
    }
    std::filesystem::remove_all(dir);
}

TEST(FileNameForm, LongTextsDifferingOnlyAtTheEndGetDifferentNames) {
    const std::string stem = repeat("학", 300);
    const std::string a = engine::fileNameForm(stem + "가");
    const std::string b = engine::fileNameForm(stem + "나");
    EXPECT_NE(a, b);
    // The texts agree for their first 900 bytes, far beyond the cut, so everything before the 16
    // digest bytes is equal.
    EXPECT_EQ(a.substr(0, a.size() - 16), b.substr(0, b.size() - 16));
    // A short text spelling out a shortened name keeps its own name.
    EXPECT_NE(engine::fileNameForm(a), a);
}

TEST(FileNameForm, DigestIsTheStandardFnv1a) {
    // With no input byte to mix in, FNV-1a returns its starting value.
    EXPECT_EQ(engine::fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(engine::fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(engine::fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

TEST(UrlEncoding, PathSegmentKeepsOnlyUnreservedCharacters) {
    const Case cases[] = {
        {"apple", "apple"},
        {"ice cream", "ice%20cream"},
        {"a/b", "a%2Fb"},
        {"x-ray_1.0~", "x-ray_1.0~"},
        {"학", "%ED%95%99"},
        {"50%", "50%25"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::urlPathSegment(c.text), c.expected) << c.text;
}

TEST(UrlEncoding, FormValueUsesPlusForSpaces) {
    // Unlike in a path segment, ~ is escaped here and * is kept. A literal plus must become %2B,
    // since a bare one stands for a space.
    const Case cases[] = {
        {"ice cream", "ice+cream"},
        {"Is it mine, or yours?", "Is+it+mine%2C+or+yours%3F"},
        {"rock & roll", "rock+%26+roll"},
        {"don't", "don%27t"},
        {"a*b-c.d_e~", "a*b-c.d_e%7E"},
        {"1+1=2", "1%2B1%3D2"},
        {"학생", "%ED%95%99%EC%83%9D"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::formUrlEncode(c.text), c.expected) << c.text;
}

}  // namespace
