// The content files' JSON reader (JsonValue): any text parses or is refused with a message,
// and every typed read of what it parsed is safe.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "engine/storage/JsonValue.h"

namespace {

// Visits the value and then its children depth first. Each read runs whatever kind the value is,
// so mismatched reads are exercised too; results are dropped because only a fault matters.
void walk(const JsonValue& value, int depth) {
    // The root counts as depth 0, so a value inside 200 containers passes and one inside 201 stops
    // the run.
    FUZZ_CHECK(depth <= 200, "a value nested deeper than the reader allows");
    (void)value.asNumber();
    (void)value.asString();
    for (const JsonValue& item : value.items()) walk(item, depth + 1);
    for (const char* key : {"name", "x", "z", "size", "pos", "color", "pivot", "parts", "width"}) {
        // The typed reads below run even when the key is absent, which covers their fallbacks.
        if (const JsonValue* member = value.get(key)) walk(*member, depth + 1);
        (void)value.number(key, 1.0f);
        (void)value.string(key, "fallback");
        (void)value.vec3(key);
        (void)value.color(key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::bytesOf(data, size);
    std::string error;
    auto value = JsonValue::parse(text, &error);
    FUZZ_CHECK(value || !error.empty(), "a refused text has no message");
    if (value) walk(*value, 0);

    std::vector<std::string> problems;
    auto object = JsonValue::parseObject(text, problems);
    if (object) {
        FUZZ_CHECK(object->isObject(), "a content file's top level that is not an object");
        // One-way agreement: a top-level array such as [1] may pass parse() yet be refused here,
        // with a problem listed.
        FUZZ_CHECK(value.has_value(), "an object that parse() refuses");
    } else {
        FUZZ_CHECK(!problems.empty(), "a refused content file has no problem listed");
    }
    return 0;
}
