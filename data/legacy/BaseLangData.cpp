/*
 * Keeps three arrays in step: names per language, descriptions per language and one icon file name
 * per entry, all addressed by the same entry index. Adding, copying or removing an entry goes
 * through all three, so that a position means the same entry in each. Loading works node by node
 * through LoadLanguages, which adds languages as their nodes arrive; SaveLanguages writes nodes of
 * the same form. The count and the name list come from the first language, and the overloads
 * without a language ask GameHandler for one at the time of the call.
 */
#include "data/legacy/BaseLangData.h"

#include "data/legacy/BaseData.h"
#include "framework/storage/DecimalText.h"
#include "framework/legacy/GameHandler.h"
#include "framework/logging/Debug.h"
#include "framework/storage/XMLHandler.h"
#include "framework/utility/ArrayHelper.h"

namespace {

// The sign is tested before the cast, since -1 as a size_t would turn into a huge number.
bool inside(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

XmlNodeTable textNode(const char* nodeName, int lang, std::string text) {
    XmlNodeTable node(nodeName);
    node.add("lang", std::to_string(lang));
    node.add(std::string(XMLHandler::CONTENT), std::move(text));
    return node;
}

}  // namespace

int BaseLangData::GetDataCount() const { return name.empty() ? 0 : name.front().Count(); }

// A language out of range is logged, while an entry out of range gives "" silently, so a language
// with fewer texts than the first simply reads as empty there.
std::string BaseLangData::textOf(const std::vector<Language>& languages, int index, int lang) {
    if (!inside(lang, languages.size())) {
        Debug::LogError(fmt::format("BaseLangData: no language {} of {}", lang, languages.size()));
        return "";
    }
    const Language& language = languages[static_cast<std::size_t>(lang)];
    return inside(index, language.text.size()) ? language.text[static_cast<std::size_t>(index)] : "";
}

std::string BaseLangData::GetName(int index, int lang) const { return textOf(name, index, lang); }

std::string BaseLangData::GetDescription(int index, int lang) const { return textOf(description, index, lang); }

std::string BaseLangData::GetName(int index) const { return GetName(index, GameHandler::GetLanguage()); }

std::string BaseLangData::GetDescription(int index) const { return GetDescription(index, GameHandler::GetLanguage()); }

LangDataContent BaseLangData::GetContent(int index, int lang) const { return {GetName(index, lang), GetIcon(index)}; }

LangDataContent BaseLangData::GetContent(int index) const { return GetContent(index, GameHandler::GetLanguage()); }

engine::SpriteRef BaseLangData::GetIcon(int index) const {
    if (!inside(index, icon.size())) {
        Debug::LogError(fmt::format("BaseLangData::GetIcon: no entry {} of {}", index, icon.size()));
        return nullptr;
    }
    const std::string& file = icon[static_cast<std::size_t>(index)];
    // Having no icon is a normal state, so it is answered before the lookup and without a log.
    if (file.empty()) return nullptr;
    return engine::Images::shared().sprite(GetIconPath() + file);
}

// Lends a copy of the first language's texts to a temporary BaseData, which keeps the forming of
// "<index>: <name>" in one place.
std::vector<std::string> BaseLangData::GetNameList(bool showIDs) const {
    if (name.empty()) return {};
    BaseData names;
    names.name = name.front().text;
    return names.GetNameList(showIDs);
}

void BaseLangData::CreateFilterList(bool showIDs) {
    if (!filter) {
        Debug::LogError("BaseLangData::CreateFilterList: no filter");
        return;
    }
    filter->nameList = GetNameList(showIDs);
    filter->realID.clear();
    // Over the full list row i stands for entry i: three names give the real ids 0, 1, 2.
    for (int i = 0; i < static_cast<int>(filter->nameList.size()); ++i) filter->realID.push_back(i);
}

void BaseLangData::AddBaseData(const std::string& n, const std::string& d, int count) {
    if (!name.empty()) {
        // Too large a count is logged but not refused; the loops below stop at the languages held.
        // With 2 held and a count of 3, both receive the entry.
        if (count > static_cast<int>(name.size()) || count > static_cast<int>(description.size()))
            Debug::LogError(fmt::format("BaseLangData::AddBaseData: {} languages asked for, {} held", count, name.size()));
        for (std::size_t i = 0; i < name.size() && static_cast<int>(i) < count; ++i) name[i].Add(n);
        for (std::size_t i = 0; i < description.size() && static_cast<int>(i) < count; ++i) description[i].Add(d);
    } else {
        for (int i = 0; i < count; ++i) name = ArrayHelper::Add(Language(n), name);
        for (int i = 0; i < count; ++i) description = ArrayHelper::Add(Language(d), description);
    }
    // One slot per entry whatever the number of languages; the empty name holds the place so that
    // later icons stay at their entry's index.
    icon = ArrayHelper::Add(std::string(), icon);
}

void BaseLangData::RemoveData(int index) {
    for (Language& l : name) l.Remove(index);
    for (Language& l : description) l.Remove(index);
    icon = ArrayHelper::Remove(index, icon);
}

void BaseLangData::Copy(int index) {
    for (Language& l : name) l.Copy(index);
    for (Language& l : description) l.Copy(index);
    // The icon is indexed directly here and needs its own range check, while Language::Copy makes
    // that check itself.
    if (inside(index, icon.size())) icon = ArrayHelper::Add(icon[static_cast<std::size_t>(index)], icon);
}

void BaseLangData::AddLanguage(int) {
    if (name.empty()) return;
    // Starting from the first language's texts gives the new one the same number of entries, so
    // existing indexes are valid in it at once.
    name = ArrayHelper::Add(name.front(), name);
    if (!description.empty()) description = ArrayHelper::Add(description.front(), description);
}

void BaseLangData::RemoveLanguage(int lang) {
    if (name.empty()) return;
    name = ArrayHelper::Remove(lang, name);
    // The descriptions may hold fewer languages than the names, hence the separate check.
    if (inside(lang, description.size())) description = ArrayHelper::Remove(lang, description);
}

int BaseLangData::CheckForIndex(int index, int check) { return BaseData::CheckForIndex(index, check); }

XmlNodeList& BaseLangData::SaveLanguages(XmlNodeList& s, int i) const {
    if (inside(i, icon.size()) && !icon[static_cast<std::size_t>(i)].empty()) {
        XmlNodeTable node(ICON);
        node.add(std::string(XMLHandler::CONTENT), icon[static_cast<std::size_t>(i)]);
        s.push_back(std::move(node));
    }
    // The range check on `a` keeps textOf from logging an error when there are fewer description
    // languages than name languages. For texts "Sword" in language 0 and "" in language 1, both
    // nodes carry "Sword", so after a reload language 1 has its own copy of it.
    auto withFallback = [&](const std::vector<Language>& languages, int a) {
        std::string own = inside(a, languages.size()) ? textOf(languages, i, a) : "";
        return own.empty() && !languages.empty() ? textOf(languages, i, 0) : own;
    };
    for (int a = 0; a < static_cast<int>(name.size()); ++a) {
        s.push_back(textNode(NAME, a, withFallback(name, a)));
        s.push_back(textNode(DESCRIPTION, a, withFallback(description, a)));
    }
    return s;
}

// With 2 languages held, "lang" 0 or 1 overwrites a text, 2 adds a third language and 3 is
// skipped, so the nodes of an entry have to arrive in rising language order.
void BaseLangData::loadText(std::vector<Language>& languages, const XmlNodeTable& ht, int i, int subs) {
    auto lang = parseDecimal<int>(ht.text("lang"));
    // The language count comes from the file: only the next index may add one.
    if (!lang || *lang < 0 || static_cast<std::size_t>(*lang) > languages.size()) {
        Debug::LogError(fmt::format("BaseLangData: {} of entry {} has the language \"{}\" with {} languages held; skipped",
                                    ht.name(), i, ht.text("lang"), languages.size()));
        return;
    }
    if (static_cast<std::size_t>(*lang) == languages.size()) languages = ArrayHelper::Add(Language(subs), languages);
    Language& language = languages[static_cast<std::size_t>(*lang)];
    // A language added just above has `subs` texts, so this also catches an entry index that is
    // not below `subs`.
    if (!inside(i, language.text.size())) {
        Debug::LogError(fmt::format("BaseLangData: no entry {} of {} in language {}; skipped", i, language.text.size(),
                                    *lang));
        return;
    }
    language.text[static_cast<std::size_t>(i)] = ht.content();
}

// Names and descriptions grow their languages independently. The icon array is not grown here: it
// must already have a slot for entry i when the icon node arrives. Nodes of another name are
// ignored.
void BaseLangData::LoadLanguages(const XmlNodeTable& ht, int i, int subs) {
    std::string node = ht.name();
    if (node == NAME) {
        loadText(name, ht, i, subs);
    } else if (node == DESCRIPTION) {
        loadText(description, ht, i, subs);
    } else if (node == ICON) {
        if (!inside(i, icon.size())) {
            Debug::LogError(fmt::format("BaseLangData: no icon entry {} of {}; skipped", i, icon.size()));
            return;
        }
        icon[static_cast<std::size_t>(i)] = ht.content();
    }
}
