#pragma once
// Texts per language code from the text asset "GlobalLocalization", read at every start (a
// class-level handler of the application's start-up at priority 4). Nothing looks its texts up.
//
// The asset: "GL", the number of languages, then per language its code, its number of
// entries and that many key/text line pairs. A missing asset, a wrong first line, a count
// that is not positive or a text cut short gives the one-entry table {"koKR": {"EMPTY": " "}}.
// The load never throws: it runs while the event bus is being created.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/events/HandlerTable.h"

class GlobalLocalization {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view defaultLangCode = "koKR";
    static constexpr std::string_view assetPath = "GlobalLocalization";

    static const HandlerTable& handlerTable();
    static void load();
    // The load over a text as the asset would hold it; none stands for a missing asset.
    static void loadFromText(std::optional<std::string_view> text);

    static bool setDefaultLangCode(std::string_view langCode);
    static const std::string& currentLang();
    // Null when the table lacks the language.
    static const Entries* getLocalization();
    static const Entries* getLocalization(std::string_view langCode);
    // The text of the key in the language, else in "koKR"; none when neither holds it.
    static std::optional<std::string> getString(std::string_view key);
    static std::optional<std::string> getString(std::string_view langCode, std::string_view key);
    static void setString(std::string_view key, std::string_view value);
    static void setString(std::string_view langCode, std::string_view key, std::string_view value);
    static void removeString(std::string_view key);
    // The caller makes sure newKey is in no language yet.
    static void moveString(std::string_view oldKey, std::string_view newKey);
    // A copy of cloneFrom, or every "koKR" key with an empty text when cloneFrom names no language.
    static void addLangCode(std::string_view langCode, std::optional<std::string_view> cloneFrom);
    // Backslash-n pairs become line breaks and "[GL:key]" tags their texts. An unterminated tag
    // stays as written; expansions that lead back to themselves stop after a bound (logged).
    static std::string processString(std::string_view input);

    // The language codes in the order they were added.
    static const std::vector<std::string>& langs();
    static bool loaded();

    // An expansion stops before it would make the text longer than this, or after this many tags.
    static constexpr int kMaxExpansions = 128;
    static constexpr std::size_t kMaxExpandedBytes = 1 << 18;
};
