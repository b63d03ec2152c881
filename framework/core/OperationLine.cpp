// The operation-line evaluator of CommonUtility.

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/TextUtil.h"
#include "framework/core/CommonUtility.h"

namespace {

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Reads a whole text as a float and leaves out at 0 on failure. from_chars accepts no leading plus
// and no separators, so a cleaned copy is built first: "+1,234.5" becomes "1234.5".
bool parseFloatText(std::string_view text, float& out) {
    out = 0.0f;
    text = engine::trim(text);
    std::string plain;
    plain.reserve(text.size());
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        if (text[0] == '-') plain.push_back('-');
        start = 1;
        // One optional sign, as the platform's float parsing takes: "+-5" and "-+5" are no numbers.
        if (start < text.size() && (text[start] == '+' || text[start] == '-')) return false;
    }
    // Group separators may stand in the integer part only, between digits.
    bool inFraction = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' || c == 'e' || c == 'E') inFraction = true;
        // A comma that isn't skipped is copied and makes from_chars stop early, so ",5", "5," and
        // "1.5,2" are all rejected.
        if (c == ',' && !inFraction && i > start && i + 1 < text.size()) continue;
        plain.push_back(c);
    }
    if (plain.empty() || plain == "-") return false;
    float value = 0.0f;
    auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Trailing characters and values outside the float range, such as "1e50", both count as
    // failure.
    if (error != std::errc() || end != plain.data() + plain.size()) return false;
    out = value;
    return true;
}

// Reports a zero divisor as an empty result, since intOperatorCalc answers 0 there and a caller
// couldn't tell that from a real 0. Like that function, it treats operators other than '*', '+'
// and '-' as division.
std::optional<int> intCalcChecked(char op, int a, int b) {
    if (op != '*' && op != '+' && op != '-' && b == 0) return std::nullopt;
    return CommonUtility::intOperatorCalc(op, a, b);
}

}  // namespace

// Splits at operators outside round brackets, giving operands and operators in turn: "1+(2*3)-4"
// becomes "1", "+", "(2*3)", "-", "4". Bracketed text stays whole, which keeps the signs in
// "(1,-2,3)" from splitting a vector. Operands aren't checked here.
std::optional<std::vector<std::string>> CommonUtility::parseOperationLine(const std::string& operationLine) {
    if (operationLine.empty() || isOperator(operationLine.front()) || isOperator(operationLine.back()))
        return std::nullopt;
    std::vector<std::string> tokens;
    int depth = 0;
    std::size_t split = 0;
    for (std::size_t i = 0; i < operationLine.size(); ++i) {
        char c = operationLine[i];
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (isOperator(c) && depth <= 0) {
            // An operator directly after another leaves no operand between them, so "3*-2" is
            // refused. Signs are therefore not possible on operands outside brackets.
            if (i == split) return std::nullopt;
            tokens.push_back(operationLine.substr(split, i - split));
            tokens.emplace_back(1, c);
            split = i + 1;
        }
    }
    tokens.push_back(operationLine.substr(split));
    return tokens;
}

bool CommonUtility::compileOperationLine_Int(const std::string& line, int& outValue) {
    // Takes intCalcChecked where the other two pass their plain operator functions; float division
    // by zero needs no such check, as it yields infinity or NaN.
    return compileOperationLine<int>(line, TypeParser<int>(&intParser), intCalcChecked, 0, outValue);
}

bool CommonUtility::compileOperationLine_Float(const std::string& line, float& outValue) {
    return compileOperationLine<float>(line, TypeParser<float>(&floatParser), &floatOperatorCalc, 0.0f, outValue);
}

bool CommonUtility::compileOperationLine_Vector3(const std::string& line, glm::vec3& outValue) {
    return compileOperationLine<glm::vec3>(line, TypeParser<glm::vec3>(&vector3Parser), &vec3OperatorCalc,
                                           glm::vec3(0.0f), outValue);
}

// Accepts blanks around the number, one optional sign and then digits only. On failure outArg is
// 0.
bool CommonUtility::intParser(const std::string& arg, int& outArg) {
    outArg = 0;
    std::string_view text = engine::trim(arg);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // The limit is one above INT_MAX so that the digits of -2147483648 get through; the check
        // after the sign is applied refuses +2147483648. Testing at each digit also keeps long
        // inputs from overflowing the 64-bit value.
        if (value > std::int64_t{INT_MAX} + 1) return false;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    outArg = static_cast<int>(value);
    return true;
}

bool CommonUtility::floatParser(const std::string& arg, float& outArg) { return parseFloatText(arg, outArg); }

// Expects "(x,y,z)" with the brackets as the very first and last characters. Commas always
// separate components here, so "(1,234,5)" is the vector 1, 234, 5 and not a grouped number.
bool CommonUtility::vector3Parser(const std::string& arg, glm::vec3& outArg) {
    outArg = glm::vec3(0.0f);
    if (arg.size() < 2 || arg.front() != '(' || arg.back() != ')') return false;
    std::string inner;
    for (char c : arg)
        if (c != ' ') inner.push_back(c);
    // The brackets were verified above and aren't spaces, so inner still has at least two
    // characters and the subtraction can't wrap. The views in parts point into inner, which must
    // stay unchanged from here on.
    inner = inner.substr(1, inner.size() - 2);
    std::vector<std::string_view> parts;
    std::string_view rest = inner;
    for (;;) {
        std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        float value = 0.0f;
        if (!parseFloatText(parts[i], value)) return false;
        // Components are written as they are parsed, so a failure at the second one leaves the
        // first already set. The values count only when true is returned.
        outArg[i] = value;
    }
    return true;
}

// Sums, differences and products wrap: 2147483647 + 1 gives -2147483648. Quotients are cut towards
// zero, so -7 / 2 is -3.
int CommonUtility::intOperatorCalc(char op, int a, int b) {
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    switch (op) {
    case '*': return static_cast<int>(ua * ub);
    case '+': return static_cast<int>(ua + ub);
    case '-': return static_cast<int>(ua - ub);
    default:
        if (b == 0) return 0;
        // The true quotient 2147483648 doesn't fit an int and the division would be undefined, so
        // the wrapped value is returned.
        if (a == INT_MIN && b == -1) return INT_MIN;
        return a / b;
    }
}

float CommonUtility::floatOperatorCalc(char op, float a, float b) {
    switch (op) {
    case '*': return a * b;
    case '+': return a + b;
    case '-': return a - b;
    default: return a / b;
    }
}

glm::vec3 CommonUtility::vec3OperatorCalc(char op, const glm::vec3& a, const glm::vec3& b) {
    switch (op) {
    case '+': return a + b;
    case '-': return a - b;
    // The cross product depends on operand order: (1,0,0) with (0,1,0) gives (0,0,1), and swapped
    // it gives (0,0,-1).
    default: return glm::cross(a, b);
    }
}

// Drops spaces outside brackets and keeps those inside: "1 + (2, 3)" becomes "1+(2, 3)". The four
// bracket kinds share one depth counter and aren't matched against each other. Tabs are kept.
std::string CommonUtility::removeSpaceOperationLine(const std::string& operationLine) {
    std::string result;
    result.reserve(operationLine.size());
    int depth = 0;
    for (char c : operationLine) {
        if (c == '(' || c == '{' || c == '[' || c == '<') ++depth;
        else if (c == ')' || c == '}' || c == ']' || c == '>') --depth;
        if (c != ' ' || depth > 0) result.push_back(c);
    }
    return result;
}
