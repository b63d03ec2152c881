/*
 * Keeps one table of texts per language and replaces it as a whole on each load: the text is
 * parsed into a separate list, and only a complete parse is moved into the table, while other
 * outcomes put a one-entry fallback there. Lookups, edits and tag expansion work on that shared
 * table. The list of codes is a second copy of the table's language order, so code that adds or
 * replaces languages must rebuild it afterwards. The current language is kept across loads, even
 * when the new table lacks it.
 */
#include "framework/legacy/GlobalLocalization.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "framework/storage/LineReader.h"
#include "engine/core/RunScoped.h"
#include "engine/core/TextUtil.h"
#include "framework/events/EventEnums.h"
#include "framework/logging/Debug.h"
#include "framework/storage/TextAssetUtility.h"

namespace {

struct Table {
    std::string currentLang{GlobalLocalization::defaultLangCode};
    bool loaded = false;
    // In the order the languages were added.
    std::vector<std::pair<std::string, GlobalLocalization::Entries>> languages;
    std::vector<std::string> langs;
};

engine::RunScoped<Table> table;

// A linear search, so the first of two equal codes wins. The pointer leads into the vector's
// storage: adding a language or loading again can make it invalid, so it must not be kept across
// those calls.
GlobalLocalization::Entries* find(std::string_view code) {
    for (auto& [c, entries] : table->languages)
        if (c == code) return &entries;
    return nullptr;
}

void rebuildLangs() {
    table->langs.clear();
    for (const auto& [code, entries] : table->languages) table->langs.push_back(code);
}

enum class Parse { Ok, Refused, CutShort };

using Languages = std::vector<std::pair<std::string, GlobalLocalization::Entries>>;

// A count line; a missing one is a text cut short, one that is no number counts as 0.
std::optional<int> readCount(LineReader& tr) {
    if (!tr.hasLines(1)) return std::nullopt;
    int value = 0;
    TextAssetUtility::readInteger(tr, value, 0);
    return value;
}

// Can leave out partly filled when it stops early, so the caller may use it only on Ok. For the
// six lines "GL", "1", "koKR", "1", "HELLO", "Hi", both counts are 1 and out gets koKR with HELLO
// = Hi.
Parse parse(LineReader& tr, Languages& out) {
    auto first = tr.readLine();
    if (!first || *first != "GL") return Parse::Refused;
    auto n = readCount(tr);
    if (!n) return Parse::CutShort;
    if (*n <= 0) return Parse::Refused;
    for (int language = 0; language < *n; ++language) {
        auto code = tr.readLine();
        auto m = code ? readCount(tr) : std::nullopt;
        if (!m) return Parse::CutShort;
        if (*m <= 0) return Parse::Refused;
        GlobalLocalization::Entries entries;
        for (int i = 0; i < *m; ++i) {
            auto key = tr.readLine();
            auto value = key ? tr.readLine() : std::nullopt;
            if (!value) return Parse::CutShort;
            if (!entries.emplace(*key, std::move(*value)).second)
                Debug::LogWarning(fmt::format("GlobalLocalization: key {0} repeated in {1}, the first kept", *key, *code));
        }
        // A repeated code is looked for only after its entries are read, so that the reader
        // already stands at the next language's code when this one is skipped.
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& l) { return l.first == *code; });
        if (same != out.end()) {
            Debug::LogWarning(fmt::format("GlobalLocalization: language {0} repeated, the first kept", *code));
            continue;
        }
        out.emplace_back(std::move(*code), std::move(entries));
    }
    return Parse::Ok;
}

void useFallback() {
    table->languages.clear();
    table->languages.emplace_back(std::string(GlobalLocalization::defaultLangCode),
                                  GlobalLocalization::Entries{{"EMPTY", " "}});
}

}  // namespace

const HandlerTable& GlobalLocalization::handlerTable() {
    static const HandlerTable handlers{
        "GlobalLocalization",
        {handlerMethod<&GlobalLocalization::load>(
            "load", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_INITALIZE, 4)})},
    };
    return handlers;
}

namespace {
// A load touches the table only through here. The loaded flag is set for the fallback as well, so
// it tells that a load has run, not that the asset was read.
void apply(Parse result, Languages& read) {
    if (result == Parse::Ok) {
        table->languages = std::move(read);
    } else {
        if (result == Parse::CutShort) Debug::LogWarning("GlobalLocalization: the text ends early, the fallback table used");
        useFallback();
    }
    rebuildLangs();
    table->loaded = true;
}
}  // namespace

void GlobalLocalization::load() {
    Parse result = Parse::Refused;
    Languages read;
    try {
        // A missing asset is no fault: the fallback table stands in, silently.
        TextAssetUtility::readAsset(assetPath, [&](LineReader& tr) {
            result = parse(tr, read);
            return result == Parse::Ok;
        });
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("GlobalLocalization: load failed ({0}), the fallback table used", e.what()));
        // The parse may have reached Ok before the exception, so the result is set back to keep
        // the list just read out of the table.
        result = Parse::Refused;
    }
    apply(result, read);
}

void GlobalLocalization::loadFromText(std::optional<std::string_view> text) {
    Parse result = Parse::Refused;
    Languages read;
    if (text) {
        std::string_view body = *text;
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        LineReader tr{std::string(body)};
        result = parse(tr, read);
    }
    apply(result, read);
}

bool GlobalLocalization::loaded() { return table->loaded; }

const std::vector<std::string>& GlobalLocalization::langs() { return table->langs; }

const std::string& GlobalLocalization::currentLang() { return table->currentLang; }

// Changes the current language, not the constant defaultLangCode, which stays the fallback of
// getString. An unknown code leaves the current language as it was.
bool GlobalLocalization::setDefaultLangCode(std::string_view langCode) {
    if (!find(langCode)) return false;
    table->currentLang = std::string(langCode);
    return true;
}

const GlobalLocalization::Entries* GlobalLocalization::getLocalization() { return find(table->currentLang); }

const GlobalLocalization::Entries* GlobalLocalization::getLocalization(std::string_view langCode) {
    return find(langCode);
}

std::optional<std::string> GlobalLocalization::getString(std::string_view key) {
    return getString(table->currentLang, key);
}

std::optional<std::string> GlobalLocalization::getString(std::string_view langCode, std::string_view key) {
    // An entry with an empty text counts as found, so it is returned and the "koKR" text is not
    // tried.
    for (std::string_view code : {langCode, defaultLangCode}) {
        if (const Entries* entries = find(code)) {
            auto found = entries->find(key);
            if (found != entries->end()) return found->second;
        }
    }
    return std::nullopt;
}

void GlobalLocalization::setString(std::string_view key, std::string_view value) {
    setString(std::string(table->currentLang), key, value);
}

void GlobalLocalization::setString(std::string_view langCode, std::string_view key, std::string_view value) {
    Entries* target = find(langCode);
    if (target) {
        auto found = target->find(key);
        if (found != target->end()) {
            found->second = std::string(value);
            return;
        }
    }
    // A key new to the target is added to every language with an empty text, so that the languages
    // share it; try_emplace leaves texts already there untouched.
    for (auto& [code, entries] : table->languages) entries.try_emplace(std::string(key), std::string());
    if (target) (*target)[std::string(key)] = std::string(value);
}

void GlobalLocalization::removeString(std::string_view key) {
    for (auto& [code, entries] : table->languages) {
        auto found = entries.find(key);
        if (found != entries.end()) entries.erase(found);
    }
}

void GlobalLocalization::moveString(std::string_view oldKey, std::string_view newKey) {
    for (auto& [code, entries] : table->languages) {
        std::string text;
        auto found = entries.find(oldKey);
        if (found != entries.end()) {
            text = std::move(found->second);
            entries.erase(found);
        }
        entries.insert_or_assign(std::string(newKey), std::move(text));
    }
}

void GlobalLocalization::addLangCode(std::string_view langCode, std::optional<std::string_view> cloneFrom) {
    // The new map is complete before it goes into the vector, since source and base point into
    // storage that emplace_back may move.
    Entries made;
    if (const Entries* source = cloneFrom ? find(*cloneFrom) : nullptr) {
        made = *source;
    } else if (const Entries* base = find(defaultLangCode)) {
        for (const auto& [key, text] : *base) made.emplace(key, std::string());
    }
    table->languages.emplace_back(std::string(langCode), std::move(made));
    rebuildLangs();
}

std::string GlobalLocalization::processString(std::string_view input) {
    std::string text(input);
    engine::replaceAll(text, "\\n", "\n");
    if (text.find("[GL:") == std::string::npos) return text;
    engine::replaceAll(text, "[GL:]", "");
    // Each round takes the first tag and replaces every copy of it; tags inside the inserted text
    // are left to later rounds.
    for (int expansions = 0;; ++expansions) {
        const std::size_t s = text.find("[GL:");
        if (s == std::string::npos) break;
        const std::size_t e = text.find(']', s);
        // No closing bracket after it: the rest stays as written.
        if (e == std::string::npos) break;
        const std::string tag = text.substr(s, e - s + 1);
        // The four characters of "[GL:" and the closing bracket are cut off: "[GL:key]" has 8, so
        // 3 are taken from position 4. An unknown key gives an empty text and the tag vanishes.
        const std::string value = getString(std::string_view(tag).substr(4, tag.size() - 5)).value_or("");
        std::size_t count = 0;
        for (std::size_t p = text.find(tag); p != std::string::npos; p = text.find(tag, p + tag.size())) ++count;
        // The new size is worked out before anything is replaced: 14 bytes with two 6-byte tags
        // and a 3-byte text give 14 - 12 + 6 = 8.
        const std::size_t grown = text.size() - count * tag.size() + count * value.size();
        // A replacement that does not lengthen the text passes the byte limit even when the text
        // is already above it. The count limit ends a tag whose text is that same tag, which would
        // never grow.
        if (expansions >= kMaxExpansions || (grown > kMaxExpandedBytes && grown > text.size())) {
            Debug::LogWarning("GlobalLocalization: tags expand without end, left as they stand");
            break;
        }
        engine::replaceAll(text, tag, value);
    }
    return text;
}
