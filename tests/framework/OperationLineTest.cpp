// Operation lines: left-to-right evaluation for integers, floats and vectors, and their
// tokenising and blank removal.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/core/CommonUtility.h"

// Evaluates text lines through CommonUtility and checks both the returned flag and the out-value,
// because a rejected line still writes a value. The integer test and the float and vector test
// share that pattern. The last test covers the splitting into operands and operators, and the
// blank removal that a vector line with outer blanks needs before it evaluates.
TEST(OperationLine, IntegerLines) {
    struct Case {
        std::string line;
        bool ok;
        int value;
    };
    // On failure the value shows how far evaluation got: "3+4/0+1" leaves 7, because the division
    // by zero stops it after 3+4, while a bad first operand leaves 0. Overflow wraps:
    // 0-2147483647-2 passes below INT_MIN and comes out as INT_MAX.
    const Case cases[] = {
        {"7", true, 7},
        {"10-3-2", true, 5},
        {"1+2*3", true, 9},  // no precedence
        {"8/2/2", true, 2},
        {"-5", false, 0},
        {"5+", false, 5 - 5},  // tokenising fails: outValue stays the default
        {"2*-3", false, 0},
        {"1+x", false, 1},
        {"(1+2)", false, 0},
        {"1 + 2", true, 3},
        {" +4 ", false, 0},  // the plus is an operator after the operand " "
        {"7/0", false, 7},
        {"3+4/0+1", false, 7},
        {"", false, 0},
        {"2147483647+1", true, INT_MIN},
        {"-2147483648", false, 0},
        {"0-2147483647-2", true, INT_MAX},
        {"65536*65536", true, 0},
        {"2147483648", false, 0},
        {"7/2", true, 3},
        {"0-7/2", true, -3},  // truncated toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // No case expects -99, so a call that left the out-value untouched would show.
        int value = -99;
        EXPECT_EQ(CommonUtility::compileOperationLine_Int(c.line, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
    // The true quotient does not fit an int and the plain C++ division is undefined, so the
    // wrapped INT_MIN is pinned here.
    EXPECT_EQ(CommonUtility::intOperatorCalc('/', INT_MIN, -1), INT_MIN);
    EXPECT_EQ(CommonUtility::intOperatorCalc('/', 5, 0), 0);
    EXPECT_EQ(CommonUtility::intOperatorCalc('%', 9, 2), 4);
}

TEST(OperationLine, FloatAndVectorLines) {
    float f = 0.0f;
    EXPECT_TRUE(CommonUtility::compileOperationLine_Float("1.5*2", f));
    EXPECT_FLOAT_EQ(f, 3.0f);
    // Unlike the integer line, a float division by zero succeeds and gives infinity.
    EXPECT_TRUE(CommonUtility::compileOperationLine_Float("1/0", f));
    EXPECT_TRUE(std::isinf(f) && f > 0);
    // Commas are skipped and exponents read: 1000.5 + 10 = 1010.5.
    EXPECT_TRUE(CommonUtility::compileOperationLine_Float(" 1,000.5 + 1e1", f));
    EXPECT_FLOAT_EQ(f, 1010.5f);
    EXPECT_FALSE(CommonUtility::compileOperationLine_Float("1.5+abc", f));
    EXPECT_FLOAT_EQ(f, 1.5f);

    // One optional sign only, as the platform's float parsing takes.
    for (const char* text : {"+-5", "-+5", "--5", "++5", " +-5 ", "+ 5", "-"}) {
        SCOPED_TRACE(text);
        float parsed = 9.0f;
        EXPECT_FALSE(CommonUtility::floatParser(text, parsed));
        EXPECT_EQ(parsed, 0.0f);
    }
    for (const auto& [text, value] : {std::pair{"+5", 5.0f}, std::pair{"-5", -5.0f}, std::pair{" -1.5e+1 ", -15.0f}}) {
        SCOPED_TRACE(text);
        float parsed = 0.0f;
        EXPECT_TRUE(CommonUtility::floatParser(text, parsed));
        EXPECT_FLOAT_EQ(parsed, value);
    }

    struct Case {
        std::string line;
        bool ok;
        glm::vec3 value;
    };
    // Both * and / give the cross product, so x by y yields z. A blank after a comma is accepted,
    // but blanks around the operator reject the line.
    const Case cases[] = {
        {"(1,0,0)*(0,1,0)", true, {0, 0, 1}},
        {"(1,0,0)/(0,1,0)", true, {0, 0, 1}},
        {"(1,2,3)-(1,1,1)", true, {0, 1, 2}},
        {"(1, 2, 3)", true, {1, 2, 3}},
        {"(1,-2,3)+(0,1,0)", true, {1, -1, 3}},
        {"(1,2,3) + (1,1,1)", false, {0, 0, 0}},
        {"(1,2)", false, {0, 0, 0}},
        {"(1,2,3)+(1,x,1)", false, {1, 2, 3}},
        {"(+-1,0,0)", false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        glm::vec3 v(9.0f);
        EXPECT_EQ(CommonUtility::compileOperationLine_Vector3(c.line, v), c.ok);
        EXPECT_EQ(v, c.value);
    }
    glm::vec3 v(0.0f);
    EXPECT_TRUE(CommonUtility::compileOperationLine_Vector3(
        CommonUtility::removeSpaceOperationLine("(1,2,3) + (1,1,1)"), v));
    EXPECT_EQ(v, glm::vec3(2, 3, 4));
}

TEST(OperationLine, TokensAndBlanks) {
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(CommonUtility::parseOperationLine("1 + (2-3)*x"), (Tokens{"1 ", "+", " (2-3)", "*", "x"}));
    // A stray closing parenthesis lets the depth go below 0, where operators still split.
    EXPECT_EQ(CommonUtility::parseOperationLine("a)-b"), (Tokens{"a)", "-", "b"}));
    // The unclosed parenthesis keeps the depth above 0 to the end, so the minus never splits.
    EXPECT_EQ(CommonUtility::parseOperationLine("(a-b"), (Tokens{"(a-b"}));
    for (const char* bad : {"", "+1", "1-", "1+*2"}) EXPECT_EQ(CommonUtility::parseOperationLine(bad), std::nullopt) << bad;

    // Blanks inside brackets of all four kinds stay; those outside go.
    EXPECT_EQ(CommonUtility::removeSpaceOperationLine("a + (b c)"), "a+(b c)");
    EXPECT_EQ(CommonUtility::removeSpaceOperationLine(" {x y} [p q] <m n> "), "{x y}[p q]<m n>");

    std::string out;
    EXPECT_TRUE(CommonUtility::stringParser("any text", out));
    EXPECT_EQ(out, "any text");
}
