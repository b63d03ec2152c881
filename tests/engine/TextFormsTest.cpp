// The encodings of texts for cached file names, address path segments and form bodies.

#include <gtest/gtest.h>

#include <string>

#include "engine/net/UrlEncoding.h"
#include "engine/storage/FileNameForm.h"

namespace {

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

TEST(FileNameForm, DifferentTextsNeverShareAName) {
    EXPECT_NE(engine::fileNameForm("a/b"), engine::fileNameForm("a%2Fb"));
    EXPECT_NE(engine::fileNameForm("apple"), engine::fileNameForm("Apple"));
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
