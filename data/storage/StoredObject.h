#pragma once
// How an object of type T is stored: the trait the typed XML store and the JSON resource reader
// use. Specialise it beside the type:
//
//     template <> struct StoredObject<Score> {
//         static constexpr std::string_view name = "Score";  // the root element and default file name
//         static void save(const Score& value, pugi::xml_node root);
//         static bool load(pugi::xml_node root, Score& out, std::string& failure);
//         // Only for JSON resources:
//         static bool fromJson(const JsonValue& json, Score& out, std::string& failure);
//     };
//
// `load` and `fromJson` fill `out` only on success; `failure` says what was wrong otherwise.

#include <string>
#include <string_view>

#include <pugixml.hpp>

class JsonValue;

template <class T>
struct StoredObject;

template <class T>
concept StoredXml = requires(const T& value, T& out, pugi::xml_node node, std::string& failure) {
    { StoredObject<T>::name } -> std::convertible_to<std::string_view>;
    StoredObject<T>::save(value, node);
    { StoredObject<T>::load(node, out, failure) } -> std::same_as<bool>;
};

template <class T>
concept StoredJson = requires(T& out, const JsonValue& json, std::string& failure) {
    { StoredObject<T>::name } -> std::convertible_to<std::string_view>;
    { StoredObject<T>::fromJson(json, out, failure) } -> std::same_as<bool>;
};
