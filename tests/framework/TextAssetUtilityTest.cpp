// The line-oriented text-asset readers: line ends, number and flag lines, enumerations, the
// "[ANCV]" curve form with damaged counts, shaders, and reading an asset.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Shader.h"
#include "framework/storage/TextAssetUtility.h"
#include "tests/data/ScratchResources.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

// CR LF has to count as one line end, or an empty line would appear after "a". The blank line in
// "\n\n" does count, and "d" is a line although nothing ends it, which makes five.
TEST(LineReader, LinesEndAtLfCrOrCrLf) {
    LineReader reader("a\r\nb\rc\n\nd");
    std::vector<std::string> lines;
    // Counting the lines ahead consumes none of them: the loop below still gets all five.
    EXPECT_EQ(reader.linesLeft(), 5u);
    EXPECT_TRUE(reader.hasLines(5));
    EXPECT_FALSE(reader.hasLines(6));
    while (auto line = reader.readLine()) lines.push_back(*line);
    // The blank line comes back as a present but empty string, so the loop above runs past it and
    // stops at the end of the text.
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
    EXPECT_EQ(reader.linesLeft(), 0u);
    EXPECT_FALSE(reader.readLine());

    // A line end closes a line and does not open another, so "x\n" holds one line, not two. Empty
    // text holds none.
    for (const char* text : {"", "x\n", "x\r", "x\r\n"}) {
        LineReader r(text);
        EXPECT_EQ(r.linesLeft(), std::string(text).empty() ? 0u : 1u) << text;
        if (*text) {
            EXPECT_EQ(r.readLine(), "x");
        }
        EXPECT_FALSE(r.readLine()) << text;
    }
}

TEST(TextAssetReaders, IntegerLines) {
    struct Case {
        const char* text;  // null: the text is used up
        bool ok;
        int value;
    };
    // 2147483648 is one above the largest int and must fail rather than wrap round to the
    // smallest, which is itself a good value. Blanks round the number are allowed, blanks inside
    // it are not.
    const std::vector<Case> cases = {
        {"12", true, 12},        {" -3 ", true, -3},      {"+4", true, 4},       {"\t7\t", true, 7},
        {"1a2", false, 99},      {"", false, 99},         {nullptr, false, 99},  {"2147483648", false, 99},
        {"-2147483648", true, std::numeric_limits<int>::min()}, {"+-1", false, 99}, {"1 2", false, 99}, {"1.0", false, 99},
    };
    for (const auto& c : cases) {
        // The empty case becomes "\nnext", a blank line with another behind it, so reading on to
        // the next line would show. The null case becomes a text without lines. Both give the
        // default.
        LineReader reader(c.text ? std::string(c.text) + "\nnext" : "");
        // Starts at neither the default nor an expected result, so a 99 proves that the failing
        // read wrote its default.
        int value = 0;
        EXPECT_EQ(TextAssetUtility::readInteger(reader, value, 99), c.ok) << (c.text ? c.text : "(end)");
        EXPECT_EQ(value, c.value) << (c.text ? c.text : "(end)");
    }
}

TEST(TextAssetReaders, FlagAndFloatLines) {
    struct FlagCase {
        const char* text;
        bool ok;
        bool value;
    };
    for (const auto& c : std::vector<FlagCase>{{"True", true, true}, {"FALSE", true, false}, {"tRuE", true, true},
                                               {" false ", true, false}, {"yes", false, true}, {"1", false, true},
                                               {"", false, true}}) {
        LineReader reader(c.text);
        // The start value is the opposite of the default true, so a failed read that left the
        // variable alone would show.
        bool value = false;
        EXPECT_EQ(TextAssetUtility::readBoolean(reader, value, true), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    // Words for infinities and NaN fail, and so does 1e999, which is too large for a float. The
    // accepted values are all exact in binary, so plain equality is enough below.
    for (const auto& c : std::vector<FloatCase>{{"1.5", true, 1.5f}, {" -2e3 ", true, -2000.0f}, {".5", true, 0.5f},
                                                {"+0.25", true, 0.25f}, {"nan", false, 7.0f}, {"inf", false, 7.0f},
                                                {"-inf", false, 7.0f}, {"1e999", false, 7.0f}, {"1,5", false, 7.0f},
                                                {"0x10", false, 7.0f}, {"", false, 7.0f}}) {
        LineReader reader(c.text);
        float value = 0.0f;
        EXPECT_EQ(TextAssetUtility::readFloat(reader, value, 7.0f), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextAssetReaders, Vector3StopsAtTheFirstLineThatFails) {
    LineReader reader("1.5\nword\n3\n");
    // All three parts start at 9, so the zeros expected below must have been written by the
    // reader.
    glm::vec3 v(9.0f);
    EXPECT_FALSE(TextAssetUtility::readVector3(reader, v));
    EXPECT_EQ(v, glm::vec3(1.5f, 0.0f, 0.0f));
    // The failing line "word" is used up but the third line is not, so after a failure the reader
    // stands just behind the bad line.
    EXPECT_EQ(reader.readLine(), "3");

    LineReader whole("1\n2\n3");
    EXPECT_TRUE(TextAssetUtility::readVector3(whole, v));
    EXPECT_EQ(v, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(TextAssetReaders, EnumLinesNameAMemberOrItsNumber) {
    ScratchResources scratch;  // for the log
    struct Case {
        const char* text;
        bool ok;
        WrapMode value;
    };
    // Names are case-sensitive. A number counts only if a member has it: 4 is PingPong, while 3
    // belongs to no member and gives the default.
    const std::vector<Case> cases = {
        {"Loop", true, WrapMode::Loop},       {"4", true, WrapMode::PingPong},  {"Clamp", true, WrapMode::Clamp},
        {"loop", false, WrapMode::Once},      {"3", false, WrapMode::Once},     {"Bounce", false, WrapMode::Once},
        {"", false, WrapMode::Once},
    };
    for (const auto& c : cases) {
        LineReader reader(c.text);
        WrapMode value = WrapMode::Default;
        EXPECT_EQ(TextAssetUtility::readEnum(reader, value, WrapMode::Once), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    LineReader end("");
    long long raw = 0;
    // This overload takes the enumeration's description and works on a plain number. At the end of
    // the text it too writes its default.
    EXPECT_FALSE(TextAssetUtility::readEnum(end, engine::enumInfoOf<WrapMode>(), raw, 8));
    EXPECT_EQ(raw, 8);
}

TEST(TextAssetReaders, CurveFormAndItsDamagedCounts) {
    ScratchResources scratch;  // for the log
    // Five lines per key. The first two are the third and fourth Keyframe arguments, the last two
    // are the first and second. The middle line, 3 in the second key, has no counterpart in the
    // keys expected at the end.
    const std::string keys = "0.5\n-0.5\n0\n0\n1\n" "1\n1\n3\n2\n4\n";
    const AnimationCurve fallback = AnimationCurve::linear(0, 7, 1, 7);
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        bool keepsDefault;
        int linesRead;
    };
    // A good text takes 4 + 2 * 5 = 14 lines: marker, two wrap modes, count, keys. A count of 3
    // needs 15 lines where 10 remain, so it is refused with only 4 lines read. For 2147483647 the
    // product with 5 does not fit an int, so that check must not be made in plain int arithmetic.
    const std::vector<Case> cases = {
        {"two keys", "[ANCV]\nClamp\nLoop\n2\n" + keys, true, false, 14},
        {"two keys, CR LF", "[ANCV]\r\nClamp\r\nLoop\r\n2\r\n0.5\r\n-0.5\r\n0\r\n0\r\n1\r\n1\r\n1\r\n3\r\n2\r\n4", true,
         false, 14},
        {"count 0", "[ANCV]\nClamp\nLoop\n0\n" + keys, false, true, 4},
        {"count not a number", "[ANCV]\nClamp\nLoop\ntwo\n" + keys, false, true, 4},
        {"count -1", "[ANCV]\nClamp\nLoop\n-1\n" + keys, false, true, 4},
        {"count 2147483647", "[ANCV]\nClamp\nLoop\n2147483647\n" + keys, false, true, 4},
        {"more keys than lines", "[ANCV]\nClamp\nLoop\n3\n" + keys, false, true, 4},
        {"marker with a blank", "[ANCV] \nClamp\nLoop\n2\n" + keys, false, true, 1},
        {"unknown wrap mode", "[ANCV]\nBounce\nLoop\n2\n" + keys, false, true, 2},
        {"text ends at the wrap mode", "[ANCV]\nClamp", false, true, 2},
        {"a bad key line reads on", "[ANCV]\nClamp\nLoop\n2\n0.5\nx\n0\n0\n1\n1\n1\n3\n2\n4\n", false, false, 14},
    };
    for (const auto& c : cases) {
        LineReader reader(c.text);
        AnimationCurve curve;
        EXPECT_EQ(TextAssetUtility::readAnimationCurve(reader, curve, fallback), c.ok) << c.name;
        // A bad header or count gives the default curve. A bad key line also returns false, yet
        // the result is not the default, and all the keys are read, which leaves the reader behind
        // the whole curve.
        EXPECT_EQ(curve == fallback, c.keepsDefault) << c.name;
        EXPECT_EQ(reader.linesRead(), c.linesRead) << c.name;
    }

    // Wrap modes go by the enumeration rule, so the first "2" means Loop, while the second is the
    // key count.
    LineReader reader("[ANCV]\nClamp\n2\n2\n" + keys);
    AnimationCurve curve;
    ASSERT_TRUE(TextAssetUtility::readAnimationCurve(reader, curve, fallback));
    EXPECT_EQ(curve.preWrapMode(), WrapMode::Clamp);
    EXPECT_EQ(curve.postWrapMode(), WrapMode::Loop);
    EXPECT_EQ(curve.keys(), (std::vector<Keyframe>{Keyframe(0, 1, 0.5f, -0.5f), Keyframe(2, 4, 1, 1)}));
}

TEST(TextAssetReaders, ShaderAndObjectDefaults) {
    const engine::Shader* known = engine::Shader::add("Unlit/Texture");
    const engine::Shader* fallback = engine::Shader::add("Fallback");
    struct Case {
        const char* text;
        bool ok;
        const engine::Shader* result;
    };
    // "Fallback" and "Missing" end with the same pointer; only the returned flag tells a shader
    // that was found from the default.
    for (const auto& c : std::vector<Case>{{"Unlit/Texture", true, known},
                                           {"Fallback", true, fallback},
                                           {"Missing", false, fallback},
                                           {"", false, fallback}}) {
        LineReader reader(c.text);
        const engine::Shader* shader = nullptr;
        EXPECT_EQ(TextAssetUtility::readShader(reader, shader, fallback), c.ok) << c.text;
        EXPECT_EQ(shader, c.result) << c.text;
    }

    LineReader reader("5");
    int value = 0;
    // Reports success with the default 3 and reads no line, so the "5" is still there for the next
    // reader.
    EXPECT_TRUE(TextAssetUtility::readObject(reader, value, 3));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(reader.linesRead(), 0);
}

TEST(TextAssetReaders, ReadAssetAnswersWithoutThrowing) {
    ScratchResources scratch;
    // The file starts with a UTF-8 byte order mark, which has to be dropped before "3" can parse
    // as a number. The literal is split because the hex escape would otherwise take in the digit
    // 3.
    scratch.write("Table/Codes.txt", "\xEF\xBB\xBF" "3\n4\n");
    // && evaluates left to right, so a gets the first line and b the second, before 3 + 4 is
    // tested.
    auto sum = [](LineReader& tr) {
        int a = 0, b = 0;
        return TextAssetUtility::readInteger(tr, a, 0) && TextAssetUtility::readInteger(tr, b, 0) && a + b == 7;
    };
    EXPECT_TRUE(TextAssetUtility::readAsset("Table/Codes", sum));
    // The asset is there and readable; the false is the action's own answer passed through.
    EXPECT_FALSE(TextAssetUtility::readAsset("Table/Codes", [](LineReader&) { return false; }));

    scratch.harness().clearLog();
    int calls = 0;
    // Would answer true if it ran, so a stray call would show in the result as well as in the
    // count.
    auto counted = [&](LineReader&) { return ++calls > 0; };
    EXPECT_FALSE(TextAssetUtility::readAsset("", counted));
    EXPECT_FALSE(TextAssetUtility::readAsset("Table/Missing", counted));
    EXPECT_FALSE(TextAssetUtility::readAsset("Table/Codes", nullptr));
    EXPECT_EQ(calls, 0);
    // An empty address, an absent asset and a null action are quiet failures. The log was cleared
    // first so that only these three calls are judged.
    EXPECT_TRUE(scratch.harness().logTexts().empty());

    // An address the store refuses, and an action that throws, are answers too.
    EXPECT_FALSE(TextAssetUtility::readAsset("../etc/passwd", counted));
    EXPECT_NO_THROW(EXPECT_FALSE(TextAssetUtility::readAsset(
        "Table/Codes", [](LineReader&) -> bool { throw std::runtime_error("reader failed"); })));
}
