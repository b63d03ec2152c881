#pragma once
// Enums that know their type and value names, for log lines ("EVENT_APPLICATION_EXIT", not 15)
// and for code that numbers the values of several enums into one space.
//
//     LEXI_ENUM(GAME_SCENE, int, loading, prologue, stagesection);
//     enumName(GAME_SCENE::prologue) == "prologue"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class EnumInfo {
public:
    // `list` is the enumerator list as written: "A, B = 5, C".
    EnumInfo(std::string_view typeName, std::string_view list, bool marked = false);

    const std::string& name() const { return m_name; }
    // Values in declaration order.
    const std::vector<std::pair<long long, std::string>>& values() const { return m_values; }
    std::size_t count() const { return m_values.size(); }
    // The name of a value, or its digits when no enumerator has it.
    std::string nameOf(long long value) const;
    bool has(long long value) const;
    // A marker on the enum (used for the event enums).
    bool marked() const { return m_marked; }

private:
    std::string m_name;
    std::vector<std::pair<long long, std::string>> m_values;
    bool m_marked;
};

template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    { enumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <ReflectedEnum E>
const EnumInfo& enumInfoOf() {
    return enumInfo(E{});
}

template <ReflectedEnum E>
std::string enumName(E value) {
    return enumInfo(value).nameOf(static_cast<long long>(value));
}

// A value of some reflected enum, with its type; or a plain number (no type), which is how a
// handler marker that names no enum value looks.
struct EnumValue {
    const EnumInfo* type = nullptr;
    long long value = 0;

    EnumValue() = default;
    template <ReflectedEnum E>
    EnumValue(E e) : type(&enumInfo(e)), value(static_cast<long long>(e)) {}  // NOLINT: implicit on purpose
    static EnumValue plain(long long v) {
        EnumValue out;
        out.value = v;
        return out;
    }
    bool isEnum() const { return type != nullptr; }
    std::string name() const { return type ? type->nameOf(value) : std::to_string(value); }
    bool operator==(const EnumValue& o) const { return type == o.type && value == o.value; }
};

}  // namespace engine

#define LEXI_ENUM_IMPL(Prefix, Name, Underlying, Marked, ...)                           \
    enum class Name : Underlying { __VA_ARGS__ };                                       \
    Prefix const ::engine::EnumInfo& enumInfo(Name) {                                   \
        static const ::engine::EnumInfo info(#Name, #__VA_ARGS__, Marked);              \
        return info;                                                                    \
    }

// At namespace scope.
#define LEXI_ENUM(Name, Underlying, ...) LEXI_ENUM_IMPL(inline, Name, Underlying, false, __VA_ARGS__)
// Inside a class.
#define LEXI_NESTED_ENUM(Name, Underlying, ...) LEXI_ENUM_IMPL(friend inline, Name, Underlying, false, __VA_ARGS__)
// An enum carrying the marker (namespace scope).
#define LEXI_MARKED_ENUM(Name, Underlying, ...) LEXI_ENUM_IMPL(inline, Name, Underlying, true, __VA_ARGS__)
