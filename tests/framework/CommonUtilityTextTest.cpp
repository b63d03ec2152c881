// CommonUtility on plain values: integers in any locale, small texts, lines, Unix time and
// colour texts.

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/core/CommonUtility.h"

using engine::Color;

TEST(CommonUtilityTextTest, ToIntegerTakesDecimalIntegersWithinThirtyTwoBitsOnly) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {" 42 ", 42},          {"\t-17\n", -17},     {"+5", 5},           {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"2147483648", 7}, {"-2147483649", 7},  {"4.2", 7},
        {"", 7},               {"   ", 7},            {"+", 7},            {"+-3", 7},
        {"++3", 7},            {"0x10", 7},           {"1 2", 7},          {"12a", 7},
        {"1,000", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommonUtility::toInteger(c.text, 7), c.expected);
    }
}

namespace {

// A German-style number format built in the test, so that it runs on every machine whatever
// locales are installed: ',' as the decimal point and '.' between groups of three digits.
struct CommaDecimalDotGroups : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs a locale as the global C++ locale (and the one of the standard streams) for a
// scope, and restores the previous one.
struct GlobalLocale {
    explicit GlobalLocale(const std::locale& locale) : previous(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous); }
    std::locale previous;
};

}  // namespace

TEST(CommonUtilityTextTest, ToIntegerIgnoresTheLocale) {
    // A locale with digit grouping must not make "1.000" or "1,000" a thousand.
    GlobalLocale german(std::locale(std::locale::classic(), new CommaDecimalDotGroups));
    {
        // The locale is in force: a locale-aware integer reading takes "1.000" as a thousand.
        std::istringstream in("1.000");
        int grouped = 0;
        in >> grouped;
        ASSERT_EQ(grouped, 1000);
    }
    EXPECT_EQ(CommonUtility::toInteger("1.000", 7), 7);
    EXPECT_EQ(CommonUtility::toInteger("1,000", 7), 7);
    EXPECT_EQ(CommonUtility::toInteger("-12.345", 7), 7);
    EXPECT_EQ(CommonUtility::toInteger(" 12 ", 7), 12);
    EXPECT_EQ(CommonUtility::toInteger("1000", 7), 1000);
}

TEST(CommonUtilityTextTest, AppendAndMakeString) {
    struct Case {
        int index;
        const char* expected;
    };
    for (const Case& c : {Case{-1, "Xabc"}, Case{0, "Xabc"}, Case{1, "aXbc"}, Case{3, "abcX"}, Case{10, "abcX"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CommonUtility::appendString("abc", "X", c.index), c.expected);
    }
    EXPECT_EQ(CommonUtility::makeString('-', 3), "---");
    EXPECT_EQ(CommonUtility::makeString(std::string("ab"), 2), "abab");
    EXPECT_EQ(CommonUtility::makeString(std::string(), 5), "");
    EXPECT_EQ(CommonUtility::makeString('x', 0), "");
    engine::testing::Harness h;
    EXPECT_EQ(CommonUtility::makeString('x', -1), "");
    EXPECT_EQ(CommonUtility::makeString(std::string("ab"), -2), "");
    EXPECT_EQ(h.countLoggedContaining("makeString : negative count"), 2u);
}

TEST(CommonUtilityTextTest, GetLineCutsAtLineFeedsOnly) {
    struct Case {
        const char* text;
        int line;
        const char* expected;
        int start;
    };
    const Case cases[] = {
        {"a\nbb\nccc", 2, "ccc", 5}, {"a\nbb\nccc", 0, "a", 0},  {"a\nbb\nccc", 1, "bb", 2},
        {"x\r\ny", 0, "x\r", 0},     {"a\n", 1, "", 2},          {"a\n", 2, "", -1},
        {"abc", 0, "abc", 0},        {"abc", -1, "", -1},        {"", 0, "", 0},
        {"\n\n", 2, "", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " line " + std::to_string(c.line));
        int start = 99;
        EXPECT_EQ(CommonUtility::getLine(c.text, c.line, start), c.expected);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(CommonUtility::getLine(c.text, c.line), c.expected);
    }
}

TEST(CommonUtilityTextTest, UnixTimeRoundTripsThroughThePivot) {
    EXPECT_DOUBLE_EQ(CommonUtility::getTimestampFrom(CommonUtility::getDateTimeFrom(90.5)), 90.5);
    EXPECT_EQ(CommonUtility::getDateTimeFrom(0), CommonUtility::dateTimePivot());
    const auto later = CommonUtility::getDateTimeFrom(86400.25);
    EXPECT_EQ(later - CommonUtility::dateTimePivot(), std::chrono::microseconds(86400250000));
    EXPECT_DOUBLE_EQ(CommonUtility::getTimestampFrom(CommonUtility::getDateTimeFrom(-3600.0)), -3600.0);
}

TEST(CommonUtilityTextTest, ColourTexts) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#00F", {0, 0, 1, 1}},
        {"#fff8", {1, 1, 1, 136 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"Grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"#12345", Color::clear()},
        {"#GG0000", Color::clear()},
        {"notacolour", Color::clear()},
        {"", Color::clear()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Color got = CommonUtility::ToColor(c.text);
        EXPECT_FLOAT_EQ(got.r, c.expected.r);
        EXPECT_FLOAT_EQ(got.g, c.expected.g);
        EXPECT_FLOAT_EQ(got.b, c.expected.b);
        EXPECT_FLOAT_EQ(got.a, c.expected.a);
    }
}

namespace {
std::vector<float> times(const engine::AnimationCurve& c) {
    std::vector<float> out;
    for (const auto& k : c.keys()) out.push_back(k.time);
    return out;
}
}  // namespace

TEST(CommonUtilityCurveTest, ValueTestsLookAtTheKeys) {
    const engine::AnimationCurve c({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    EXPECT_FALSE(CommonUtility::hasCurveOverValue(c, 1, false));
    EXPECT_TRUE(CommonUtility::hasCurveOverValue(c, 1, true));
    EXPECT_TRUE(CommonUtility::hasCurveOverValue(c, 0.7f, false));
    EXPECT_FALSE(CommonUtility::hasCurveUnderValue(c, 0, false));
    EXPECT_TRUE(CommonUtility::hasCurveUnderValue(c, 0, true));
    EXPECT_FALSE(CommonUtility::hasCurveOverValue(engine::AnimationCurve(), -5, true));
}

TEST(CommonUtilityCurveTest, NormalizeMapsOntoTheUnitRange) {
    struct Case {
        const char* name;
        std::vector<engine::Keyframe> keys;
        float preMute;
        std::vector<float> expectedTimes;
    };
    const Case cases[] = {
        {"moved to 0..1", {{2, 5, 0.5f, 0.25f}, {4, 7}}, 0.0f, {0, 1}},
        {"with a lead-in", {{2, 5, 0.5f, 0.25f}, {4, 7}}, 0.2f, {0, 0.19999f, 0.2f, 1}},
        {"already unit length", {{3, 1}, {4, 2}}, 0.0f, {3, 4}},
        {"negative pre-mute counts as 0", {{0, 1}, {2, 2}}, -1.0f, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AnimationCurve curve(c.keys);
        CommonUtility::normalizeCurve(curve, c.preMute, 9.0f, false);
        const auto got = times(curve);
        ASSERT_EQ(got.size(), c.expectedTimes.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expectedTimes[i], 1e-6f);
    }
    // Values and tangents move with their keys; the lead-in holds the mute value.
    engine::AnimationCurve curve({{2, 5, 0.5f, 0.25f}, {4, 7}});
    engine::testing::Harness h;
    CommonUtility::normalizeCurve(curve, 0.2f, 9.0f, true);
    EXPECT_EQ(h.countLoggedContaining("careTanget will very slow on complex curve!"), 2u);
    const auto& k = curve.keys();
    EXPECT_EQ(k[0], (engine::Keyframe{0, 9, 0, 0}));
    EXPECT_EQ(k[1].value, 9.0f);
    EXPECT_EQ(k[1].outTangent, 0.5f);
    EXPECT_NEAR(k[2].time, 0.2f, 1e-6f);
    EXPECT_EQ(k[2].value, 5.0f);
    EXPECT_EQ(k[2].inTangent, 0.5f);
    EXPECT_EQ(k[2].outTangent, 0.25f);
}

TEST(CommonUtilityCurveTest, DegenerateCurvesAreReplaced) {
    struct Case {
        const char* name;
        std::vector<engine::Keyframe> keys;
        float preMute;
        float v0, v1;
    };
    const Case cases[] = {
        {"empty", {}, 0.0f, 0, 1},
        {"one key", {{3, 4}}, 0.0f, 4, 4},
        {"pre-mute 1", {{0, 0}, {1, 1}}, 1.0f, 9, 9},
        {"no length", {{2, 3}, {2, 5}}, 0.0f, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AnimationCurve curve(c.keys);
        CommonUtility::normalizeCurve(curve, c.preMute, 9.0f, false);
        ASSERT_EQ(curve.length(), 2u);
        EXPECT_EQ(curve.keys()[0].time, 0.0f);
        EXPECT_EQ(curve.keys()[1].time, 1.0f);
        EXPECT_FLOAT_EQ(curve.evaluate(0), c.v0);
        EXPECT_FLOAT_EQ(curve.evaluate(1), c.v1);
    }
}
