/*
 * Parses JSON text into a tree of JsonValue nodes and offers forgiving lookups on that tree.
 * JsonParser walks the text once by recursive descent, sharing one position and one error message
 * among its methods, and a failure anywhere discards the whole result. The lookups come in two
 * styles: the plain ones answer wrong data silently with a fallback or nothing, while those taking
 * a problems list also describe what they rejected or clamped.
 */
#include "game/world/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

// Single-use parser: its position and error are never reset. Each parse method returns false on
// failure, and callers pass that straight up without trying to recover.
class JsonParser {
public:
    // Keeps only a view, so the text must outlive the parser. Parsed strings are copied into the
    // values, so the result does not depend on the text afterwards.
    explicit JsonParser(std::string_view text) : m_text(text) {}

    // The error pointer may be null and is written only on failure.
    std::optional<JsonValue> document(std::string* error) {
        skipBom();
        JsonValue value;
        bool ok = parseValue(value, 0);
        if (ok) {
            skipSpace();
            // Exactly one value is allowed, with nothing but white space after it, so "1 2" fails
            // here at offset 2.
            if (m_pos != m_text.size()) ok = fail("text after the value");
        }
        if (!ok) {
            if (error) *error = fmt::format("{} at offset {}", m_error, m_pos);
            return std::nullopt;
        }
        return value;
    }

private:
    // Deep enough for our files, shallow enough that a hostile file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    bool fail(const char* what) {
        // The first message wins, so a later failure while unwinding cannot replace the original
        // cause.
        if (m_error.empty()) m_error = what;
        return false;
    }
    void skipBom() {
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF") m_pos = 3;
    }
    void skipSpace() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    bool literal(std::string_view word) {
        // Taking a substring near the end yields a shorter view, so a cut-off word such as "tru"
        // compares unequal instead of reading past the text.
        if (m_text.substr(m_pos, word.size()) != word) return fail("unknown word");
        m_pos += word.size();
        return true;
    }

    // The first character after white space decides the kind. The position must be left just
    // behind the value on success, because the array and object loops look for their separator
    // from there.
    bool parseValue(JsonValue& out, int depth) {
        // The outermost value has depth 0, so 64 nested arrays may still hold a number at depth
        // 64, while a value at depth 65 is refused.
        if (depth > kMaxDepth) return fail("nested too deeply");
        skipSpace();
        if (m_pos >= m_text.size()) return fail("unexpected end");
        char c = m_text[m_pos];
        switch (c) {
            case '{': return parseObject(out, depth);
            case '[': return parseArray(out, depth);
            case '"': out.m_kind = JsonValue::Kind::String; return parseString(out.m_text);
            case 't': out.m_kind = JsonValue::Kind::Bool; out.m_bool = true; return literal("true");
            case 'f': out.m_kind = JsonValue::Kind::Bool; out.m_bool = false; return literal("false");
            case 'n': out.m_kind = JsonValue::Kind::Null; return literal("null");
            // Anything unrecognised also lands here, so a stray letter is reported as "not a
            // value".
            default: return parseNumber(out);
        }
    }

    bool parseNumber(JsonValue& out) {
        std::size_t start = m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) ++m_pos;
        // Collects every character that could belong to a number without checking the order; the
        // conversion below judges the result.
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos];
            if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')
                ++m_pos;
            else
                break;
        }
        std::string_view digits = m_text.substr(start, m_pos - start);
        // std::from_chars does not accept a leading plus, so it is removed first.
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        double value = 0.0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The conversion must use up the whole run. For "1.5.2" it stops after "1.5", so the text
        // is refused instead of read as 1.5. A number too large for a double, such as 1e999, fails
        // through the error code.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            // Goes back to the start so that the reported offset points at the number and not
            // behind it.
            m_pos = start;
            return fail("not a value");
        }
        out.m_kind = JsonValue::Kind::Number;
        out.m_number = value;
        return true;
    }

    // Encodes a code point in one to four bytes, with six bits in each continuation byte. For
    // example, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four hex digits in either case, most significant first, so "00e9" gives 0xE9.
    // The length is checked up front, which lets the loop index without further tests.
    bool hex4(std::uint32_t& out) {
        if (m_pos + 4 > m_text.size()) return fail("short escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = m_text[m_pos++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return fail("bad escape");
        }
        return true;
    }

    // Expects the position on the opening quote and leaves it behind the closing one. Object keys
    // go through here too, so they support the same escapes as values.
    bool parseString(std::string& out) {
        ++m_pos;  // opening quote
        while (m_pos < m_text.size()) {
            char c = m_text[m_pos++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative and be mistaken for control characters.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte leaves nothing to escape, so the loop ends and the
            // string counts as unterminated.
            if (m_pos >= m_text.size()) break;
            char e = m_text[m_pos++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && m_text.substr(m_pos, 2) == "\\u") {
                        m_pos += 2;
                        std::uint32_t low = 0;
                        if (!hex4(low)) return false;
                        // Joins a surrogate pair into one code point. D83D followed by DE00 gives
                        // 0x10000 + 0xF400 + 0x200, which is 0x1F600.
                        if (low >= 0xDC00 && low < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default: return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    bool parseArray(JsonValue& out, int depth) {
        out.m_kind = JsonValue::Kind::Array;
        ++m_pos;
        skipSpace();
        // The empty array is handled apart because the loop below demands a value first. That is
        // also why a trailing comma, as in "[1,]", fails.
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            JsonValue item;
            if (!parseValue(item, depth + 1)) return false;
            out.m_items.push_back(std::move(item));
            skipSpace();
            if (m_pos >= m_text.size()) return fail("unterminated array");
            char c = m_text[m_pos++];
            if (c == ']') return true;
            if (c != ',') return fail("expected , or ]");
        }
    }

    bool parseObject(JsonValue& out, int depth) {
        out.m_kind = JsonValue::Kind::Object;
        ++m_pos;
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            skipSpace();
            // Also rejects a trailing comma, since a key must follow each one.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return fail("expected a key");
            std::string key;
            if (!parseString(key)) return false;
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') return fail("expected :");
            ++m_pos;
            JsonValue value;
            if (!parseValue(value, depth + 1)) return false;
            // Members keep their file order and duplicate keys are all stored.
            out.m_members.emplace_back(std::move(key), std::move(value));
            skipSpace();
            if (m_pos >= m_text.size()) return fail("unterminated object");
            char c = m_text[m_pos++];
            if (c == '}') return true;
            if (c != ',') return fail("expected , or }");
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* error) {
    return JsonParser(text).document(error);
}

// Linear search in which the first of several equal keys wins. The pointer refers into this value,
// so it is good only while the value lives unchanged.
const JsonValue* JsonValue::get(std::string_view key) const {
    for (const auto& [name, value] : m_members)
        if (name == key) return &value;
    return nullptr;
}

// A missing key and a value of the wrong kind both give the fallback, with no report.
float JsonValue::number(std::string_view key, float fallback) const {
    const JsonValue* v = get(key);
    return v && v->isNumber() ? static_cast<float>(v->m_number) : fallback;
}

std::string JsonValue::string(std::string_view key, std::string fallback) const {
    const JsonValue* v = get(key);
    return v && v->isString() ? v->m_text : fallback;
}

// Demands an array of exactly three numbers; one bad element rejects the whole vector.
std::optional<glm::vec3> JsonValue::vec3(std::string_view key) const {
    const JsonValue* v = get(key);
    if (!v || !v->isArray() || v->m_items.size() != 3) return std::nullopt;
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!v->m_items[static_cast<std::size_t>(i)].isNumber()) return std::nullopt;
        out[i] = static_cast<float>(v->m_items[static_cast<std::size_t>(i)].m_number);
    }
    return out;
}

float JsonValue::number(std::string_view key, float fallback, Range range, std::vector<std::string>& problems,
                        std::string_view field) const {
    if (field.empty()) field = key;
    const JsonValue* v = get(key);
    // An absent key is normal and not reported. The fallback is returned as it is, without being
    // held to the range.
    if (!v) return fallback;
    const double value = v->m_number;
    if (!v->isNumber() || !std::isfinite(value)) {
        problems.push_back(fmt::format("{} is not a finite number; {} used", field, fallback));
        return fallback;
    }
    // Compares as double before narrowing, so a huge value is clamped instead of being cast to a
    // float that cannot hold it. With a range of 0 to 10, 12 is reported and becomes 10.
    if (value < range.lo || value > range.hi) {
        const float clamped = value < range.lo ? range.lo : range.hi;
        problems.push_back(fmt::format("{} {} is outside {} to {}; {} used", field, value, range.lo, range.hi, clamped));
        return clamped;
    }
    return static_cast<float>(value);
}

std::optional<glm::vec3> JsonValue::vec3(std::string_view key, Range range, std::vector<std::string>& problems,
                                         std::string_view field) const {
    if (field.empty()) field = key;
    const JsonValue* v = get(key);
    // Absence is silent here too, so a caller that requires the key must report it itself.
    if (!v) return std::nullopt;
    const bool three = v->isArray() && v->m_items.size() == 3 &&
                       std::all_of(v->m_items.begin(), v->m_items.end(),
                                   [](const JsonValue& n) { return n.isNumber() && std::isfinite(n.m_number); });
    if (!three) {
        problems.push_back(fmt::format("{} is not three finite numbers", field));
        return std::nullopt;
    }
    glm::vec3 out;
    bool clamped = false;
    // Clamps each component on its own but reports once for the vector. With a range of -5 to 5,
    // [1, 9, -7] becomes (1, 5, -5).
    for (int i = 0; i < 3; ++i) {
        const double n = v->m_items[static_cast<std::size_t>(i)].m_number;
        clamped = clamped || n < range.lo || n > range.hi;
        out[i] = n < range.lo ? range.lo : n > range.hi ? range.hi : static_cast<float>(n);
    }
    if (clamped)
        problems.push_back(fmt::format("{} [{}, {}, {}] is outside {} to {}; clamped", field, v->m_items[0].m_number,
                                       v->m_items[1].m_number, v->m_items[2].m_number, range.lo, range.hi));
    return out;
}

// Returns a view into this value, so it must not outlive it. A list of exactly the limit passes
// unreported, and a longer one is cut to its first entries.
std::span<const JsonValue> JsonValue::items(std::size_t limit, std::string_view field,
                                            std::vector<std::string>& problems) const {
    if (m_items.size() <= limit) return m_items;
    problems.push_back(fmt::format("{} has {} entries; only the first {} are read", field, m_items.size(), limit));
    return std::span<const JsonValue>(m_items.data(), limit);
}

std::optional<engine::Color> JsonValue::color(std::string_view key) const {
    const JsonValue* v = get(key);
    if (!v || !v->isString()) return std::nullopt;
    return engine::Color::parse(v->m_text);
}

// Adds one requirement to parse: the outermost value must be an object, so "[1]" parses but is
// still refused with a problem.
std::optional<JsonValue> JsonValue::parseObject(std::string_view text, std::vector<std::string>& problems) {
    std::string error;
    auto doc = parse(text, &error);
    if (!doc) {
        problems.push_back("does not parse: " + error);
        return std::nullopt;
    }
    if (!doc->isObject()) {
        problems.push_back("not an object");
        return std::nullopt;
    }
    return doc;
}
