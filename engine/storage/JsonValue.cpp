/*
 * Turns JSON text into a tree of JsonValue nodes and reads typed fields back out of it. parse
 * hands the text to nlohmann's event reader, whose callbacks let JsonParser fill one slot after
 * another, with a stack of open containers telling it where the next value belongs. The plain
 * getters treat a missing key and a wrong type alike; those that take a Range also clamp, and
 * describe what was wrong in the caller's problems list.
 */
#include "engine/storage/JsonValue.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// Deep enough for our files, shallow enough that a hostile file costs little memory.
constexpr std::size_t kMaxDepth = 65;

// nlohmann's descriptions, in the short words our log lines have always used.
const char* shortReason(const std::string& what, bool atEnd) {
    struct Word {
        const char* needle;
        const char* reason;
    };
    // The first needle found decides. The needles are the library's own wording, so a message that
    // changes there falls through to the general reason below.
    static const Word kWords[] = {
        {"expected end of input", "text after the value"},
        {"missing closing quote", "unterminated string"},
        {"control character", "control character in a string"},
        {"must be followed by 4 hex digits", "bad escape"},
        {"surrogate", "bad escape"},
        {"forbidden character after backslash", "bad escape"},
        {"expected ']'", "expected , or ]"},
        {"expected '}'", "expected , or }"},
        {"expected string literal", "expected a key"},
        {"expected ':'", "expected :"},
        {"invalid literal", "unknown word"},
        {"ill-formed UTF-8", "invalid UTF-8 in a string"},
    };
    // Tested before the table because such a message can also name what was expected: "[1" would
    // otherwise give "expected , or ]" instead of "unexpected end".
    if (atEnd && what.find("unexpected end of input") != std::string::npos) return "unexpected end";
    for (const Word& word : kWords)
        if (what.find(word.needle) != std::string::npos) return word.reason;
    return atEnd ? "unexpected end" : "not a value";
}

}  // namespace

// Builds the tree as nlohmann's reader walks the text; refuses nesting past kMaxDepth.
class JsonParser final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    // Works once per parser, as the finished tree is moved out. The true makes text after the
    // value an error; the false does the same for comments.
    std::optional<JsonValue> document(std::string* error) {
        const bool ok = nlohmann::json::sax_parse(m_text.begin(), m_text.end(), this,
                                                  nlohmann::json::input_format_t::json, true, false);
        if (!ok || !m_done) {
            if (m_error.empty()) m_error = "unexpected end";
            if (error) *error = fmt::format("{} at offset {}", m_error, m_offset);
            return std::nullopt;
        }
        return std::move(m_root);
    }

    bool null() override { return scalar([](JsonValue&) {}); }
    bool boolean(bool value) override {
        return scalar([&](JsonValue& v) {
            v.m_kind = JsonValue::Kind::Bool;
            v.m_bool = value;
        });
    }
    // Every number is kept as a double, so integers beyond 2^53 may be rounded: 9007199254740993
    // reads as 9007199254740992.
    bool number_integer(number_integer_t value) override { return number(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return number(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t&) override { return number(value); }
    bool string(string_t& value) override {
        return scalar([&](JsonValue& v) {
            v.m_kind = JsonValue::Kind::String;
            v.m_text = std::move(value);
        });
    }
    bool binary(binary_t&) override { return fail("not a value"); }
    bool start_object(std::size_t) override { return open(JsonValue::Kind::Object); }
    bool key(string_t& value) override {
        // Held until slot() moves it into the member. A value follows its key at once, so a nested
        // object has used up the outer key before its own keys arrive.
        m_key = std::move(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonValue::Kind::Array); }
    bool end_array() override { return close(); }
    // For "[1,]" the reader stops after 4 characters, so the offset is 3, the "]". For "[1" it
    // reports 3 with only 2 characters there, which marks the end of the text.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        // `position` counts the characters read, the offending one included.
        m_offset = position > 0 ? position - 1 : 0;
        if (m_offset > m_text.size()) m_offset = m_text.size();
        const bool atEnd = position > m_text.size();
        return fail(shortReason(ex.what(), atEnd));
    }

private:
    bool fail(const char* what) {
        if (m_error.empty()) m_error = what;
        return false;
    }

    // The slot the next value goes into: the root, an array's next item or an object's member.
    JsonValue* slot() {
        if (m_open.empty()) {
            // Set when the root is begun, so it doesn't prove the root complete; document also
            // checks the reader's result.
            m_done = true;
            return &m_root;
        }
        JsonValue* parent = m_open.back();
        if (parent->m_kind == JsonValue::Kind::Array) return &parent->m_items.emplace_back();
        // A repeated key adds another member rather than replacing the first; get then finds the
        // earlier one.
        return &parent->m_members.emplace_back(std::move(m_key), JsonValue{}).second;
    }
    template <class Fill>
    bool scalar(Fill fill) {
        fill(*slot());
        return true;
    }
    bool number(double value) {
        return scalar([&](JsonValue& v) {
            v.m_kind = JsonValue::Kind::Number;
            v.m_number = value;
        });
    }
    bool open(JsonValue::Kind kind) {
        // Checked before slot() so a refused container adds nothing to the tree: 65 may be open at
        // once, the 66th stops the parse.
        if (m_open.size() >= kMaxDepth) return fail("nested too deeply");
        JsonValue* v = slot();
        // The kind must be set before the first child arrives, because slot() picks items or
        // members by it.
        v->m_kind = kind;
        // Safe to keep: a container gets no new sibling while it is open.
        m_open.push_back(v);
        return true;
    }
    bool close() {
        if (!m_open.empty()) m_open.pop_back();
        return true;
    }

    std::string_view m_text;
    JsonValue m_root;
    std::vector<JsonValue*> m_open;
    std::string m_key;
    std::string m_error;
    std::size_t m_offset = 0;
    bool m_done = false;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text, std::string* error) {
    return JsonParser(text).document(error);
}

// A linear search whose result points into this value's tree and must not outlive it. A value
// without members gives null.
const JsonValue* JsonValue::get(std::string_view key) const {
    for (const auto& [name, value] : m_members)
        if (name == key) return &value;
    return nullptr;
}

float JsonValue::number(std::string_view key, float fallback) const {
    const JsonValue* v = get(key);
    return v && v->isNumber() ? static_cast<float>(v->m_number) : fallback;
}

std::string JsonValue::string(std::string_view key, std::string fallback) const {
    const JsonValue* v = get(key);
    return v && v->isString() ? v->m_text : fallback;
}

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
    if (!v) return fallback;
    const double value = v->m_number;
    // Finiteness is tested before the range because NaN would pass both comparisons below.
    if (!v->isNumber() || !std::isfinite(value)) {
        problems.push_back(fmt::format("{} is not a finite number; {} used", field, fallback));
        return fallback;
    }
    // Compared as double, so a value too large for a float is clamped instead of converted. With a
    // range of 0 to 1, 1.5 gives 1 and one problem; the fallback itself is never clamped.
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
    for (int i = 0; i < 3; ++i) {
        const double n = v->m_items[static_cast<std::size_t>(i)].m_number;
        clamped = clamped || n < range.lo || n > range.hi;
        // Each component is clamped on its own: with 0 to 10, [-2, 5, 30] becomes (0, 5, 10),
        // reported in a single message with the original values.
        out[i] = n < range.lo ? range.lo : n > range.hi ? range.hi : static_cast<float>(n);
    }
    if (clamped)
        problems.push_back(fmt::format("{} [{}, {}, {}] is outside {} to {}; clamped", field, v->m_items[0].m_number,
                                       v->m_items[1].m_number, v->m_items[2].m_number, range.lo, range.hi));
    return out;
}

std::span<const JsonValue> JsonValue::items(std::size_t limit, std::string_view field,
                                            std::vector<std::string>& problems) const {
    // The span views this value's items without copying, so the value must outlive it. Five
    // entries with a limit of 3 give the first three and a problem; exactly 3 pass silently.
    if (m_items.size() <= limit) return m_items;
    problems.push_back(fmt::format("{} has {} entries; only the first {} are read", field, m_items.size(), limit));
    return std::span<const JsonValue>(m_items.data(), limit);
}

std::optional<engine::Color> JsonValue::color(std::string_view key) const {
    const JsonValue* v = get(key);
    if (!v || !v->isString()) return std::nullopt;
    return engine::Color::parse(v->m_text);
}

std::optional<JsonValue> JsonValue::parseObject(std::string_view text, std::vector<std::string>& problems) {
    std::string error;
    auto doc = parse(text, &error);
    if (!doc) {
        problems.push_back("does not parse: " + error);
        return std::nullopt;
    }
    // Valid JSON such as "[1]" gets this far and is still refused, with its own message.
    if (!doc->isObject()) {
        problems.push_back("not an object");
        return std::nullopt;
    }
    return doc;
}
