// The JSON reader: values, refused text with the offset, the nesting cap, and the typed member
// reads the content files use.

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/JsonValue.h"

TEST(JsonValueTest, ReadsValuesAndRefusesBrokenText) {
    auto doc = JsonValue::parse("\xEF\xBB\xBF {\"a\": [1, -2.5e1, true, null], \"s\": \"x\\u00e9\\n\", \"o\": {}}");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->get("a")->items().size(), 4u);
    EXPECT_EQ(doc->get("a")->items()[1].asNumber(), -25.0);
    EXPECT_EQ(doc->string("s"), "x\xC3\xA9\n");
    EXPECT_TRUE(doc->get("o")->isObject());
    EXPECT_EQ(doc->get("missing"), nullptr);
    EXPECT_EQ(doc->number("s", 3.0f), 3.0f) << "a mistyped member reads as the fallback";

    const char* broken[] = {"", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1} x", "\"open", "[1 2]", "tru", "{a: 1}",
                            "[\"\\q\"]", "-", "1.2.3"};
    for (const char* text : broken) {
        // Declared inside the loop, so the message of an earlier text cannot satisfy the check for
        // this one.
        std::string error;
        EXPECT_FALSE(JsonValue::parse(text, &error)) << text;
        EXPECT_NE(error.find("offset"), std::string::npos) << text;
    }
    // Nesting is bounded so that a hostile file cannot exhaust the stack.
    EXPECT_FALSE(JsonValue::parse(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(JsonValueTest, FailuresNameWhatWasWrong) {
    struct Case {
        std::string text, reason;
    };
    // Each text breaks one rule, and the message must begin with the reason followed by the
    // offset. The last text holds a raw line break inside a string, where only the escaped form is
    // allowed.
    const std::vector<Case> cases = {
        {"", "unexpected end"},
        {"{\"a\": 1} x", "text after the value"},
        {"\"open", "unterminated string"},
        {"tru", "unknown word"},
        {"[1 2]", "expected , or ]"},
        {"{\"a\" 1}", "expected :"},
        {"{a: 1}", "expected a key"},
        {"[\"\\q\"]", "bad escape"},
        {"[\"a\nb\"]", "control character in a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(JsonValue::parse(c.text, &error));
        EXPECT_TRUE(error.starts_with(c.reason + " at offset ")) << error;
    }
    std::vector<std::string> problems;
    // "[1]" is valid JSON, so the refusal comes from the demand for an object at the top.
    EXPECT_FALSE(JsonValue::parseObject("[1]", problems));
    EXPECT_EQ(problems, std::vector<std::string>{"not an object"});
}

TEST(JsonValueTest, NestingIsCappedAtSixtyFiveLevels) {
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    EXPECT_TRUE(JsonValue::parse(nested(65)));
    std::string error;
    EXPECT_FALSE(JsonValue::parse(nested(66), &error));
    EXPECT_TRUE(error.starts_with("nested too deeply")) << error;
    // Objects count towards the cap as well: one object around 65 arrays makes 66 levels.
    EXPECT_FALSE(JsonValue::parse("{\"a\":" + nested(65) + "}", &error));
}

TEST(JsonValueTest, NumbersOfEveryFormAndRepeatedKeys) {
    auto doc = JsonValue::parse(R"({"i": -7, "u": 18446744073709551615, "f": 2.5e-3, "k": 1, "k": 2})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->number("i", 0), -7.0f);
    // The number is 2^64 - 1, beyond the signed 64-bit range. A double cannot hold it exactly, so
    // the expected literal and the value read both round to 2^64.
    EXPECT_EQ(doc->get("u")->asNumber(), 18446744073709551615.0);
    EXPECT_EQ(doc->number("f", 0), 2.5e-3f);
    EXPECT_EQ(doc->number("k", 0), 1.0f) << "the first of repeated keys counts";
    EXPECT_FALSE(JsonValue::parse("+4")) << "plain JSON only";
}
