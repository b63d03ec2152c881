// CommonUtility on plain values: integers in any locale, small texts, lines, Unix time and
// colour texts.

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <string>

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

TEST(CommonUtilityTextTest, ToIntegerIgnoresTheLocale) {
    // A locale with digit grouping must not make "1.000" or "1,000" a thousand.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(CommonUtility::toInteger("1.000", 7), 7);
        EXPECT_EQ(CommonUtility::toInteger(" 12 ", 7), 12);
    }
    std::setlocale(LC_ALL, before.c_str());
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
