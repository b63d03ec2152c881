#pragma once
// JSON values as the content files (runner models, stage themes) and typed resources read them.
// Plain JSON only, read by nlohmann-json; nesting is capped, and anything that cannot be read is
// reported with the offset, so callers fall back to an empty model or theme.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // Null with `error` filled (when given) for text that is not one JSON value.
    static std::optional<JsonValue> parse(std::string_view text, std::string* error = nullptr);
    // A content file's top level, which must be an object; what is wrong goes to `problems`.
    static std::optional<JsonValue> parseObject(std::string_view text, std::vector<std::string>& problems);

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isString() const { return m_kind == Kind::String; }

    // The member of an object, or null (also for a value that is not an object).
    const JsonValue* get(std::string_view key) const;
    // The items of an array; empty for anything else.
    const std::vector<JsonValue>& items() const { return m_items; }

    double asNumber(double fallback = 0.0) const { return m_kind == Kind::Number ? m_number : fallback; }
    const std::string& asString() const { return m_text; }

    // Typed member reads with a fallback for a missing or mistyped member.
    float number(std::string_view key, float fallback) const;
    std::string string(std::string_view key, std::string fallback = {}) const;
    // An array of three numbers.
    std::optional<glm::vec3> vec3(std::string_view key) const;

    // Reads of content values that size work or memory. `field` names the value in what goes
    // to `problems` (the key when empty).
    struct Range {
        float lo, hi;
    };
    // A missing member gives `fallback` quietly; a mistyped or non-finite one gives `fallback`
    // and one outside `range` the nearest bound, each described.
    float number(std::string_view key, float fallback, Range range, std::vector<std::string>& problems,
                 std::string_view field = {}) const;
    // Three numbers, each clamped to `range` (described); null, quietly when missing, else
    // described, when they are not three finite numbers.
    std::optional<glm::vec3> vec3(std::string_view key, Range range, std::vector<std::string>& problems,
                                  std::string_view field = {}) const;
    // The first `limit` items of an array; more are described and left out.
    std::span<const JsonValue> items(std::size_t limit, std::string_view field, std::vector<std::string>& problems) const;
    // "#rrggbb".
    std::optional<engine::Color> color(std::string_view key) const;

private:
    friend class JsonParser;
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_text;
    std::vector<JsonValue> m_items;
    std::vector<std::pair<std::string, JsonValue>> m_members;
};
