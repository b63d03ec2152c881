#pragma once
// Entries with a name and a description in several languages, and an icon each. name[lang] and
// description[lang] hold one text per entry; icon holds one file name per entry ("" for none).
// Indexes that leave the arrays are logged and answered empty.

#include <optional>
#include <string>
#include <vector>

#include "data/legacy/Language.h"
#include "engine/render/Images.h"
#include "framework/storage/XmlNodeTable.h"
#include "framework/utility/DataFilter.h"

// What a list row shows: the entry's name and icon.
struct LangDataContent {
    std::string text;
    engine::SpriteRef image;
};

class BaseLangData {
public:
    BaseLangData() = default;
    virtual ~BaseLangData() = default;

    // The number of texts of the first language; 0 without languages.
    int GetDataCount() const;
    // "" when there is no such entry in that language.
    std::string GetName(int index, int lang) const;
    std::string GetDescription(int index, int lang) const;
    // In the game handler's language.
    std::string GetName(int index) const;
    std::string GetDescription(int index) const;
    // The name and icon of entry index in language lang, or in the game handler's language.
    LangDataContent GetContent(int index, int lang) const;
    LangDataContent GetContent(int index) const;
    // No image when the entry has no icon name or no image is stored under it.
    engine::SpriteRef GetIcon(int index) const;
    // The names of the first language, formed as BaseData::GetNameList forms them.
    std::vector<std::string> GetNameList(bool showIDs) const;

    virtual std::string GetIconPath() const { return ""; }
    // Fills filter's name list and real ids over the first language (logged when there is no
    // filter yet).
    virtual void CreateFilterList(bool showIDs);
    virtual void RemoveData(int index);
    virtual void Copy(int index);

    // Appends an entry (n, d) to the first `count` languages, or makes `count` languages
    // holding only it when there are none; then an empty icon name.
    void AddBaseData(const std::string& n, const std::string& d, int count);
    // A new language copied from the first one (the argument is not used).
    void AddLanguage(int lang);
    void RemoveLanguage(int lang);
    static int CheckForIndex(int index, int check);

    // Appends the nodes of entry i to s: "icon" when it has one, then "name" and "description"
    // per language, each falling back to the first language's text when its own is empty.
    XmlNodeList& SaveLanguages(XmlNodeList& s, int i) const;
    // Takes one node of entry i. A "lang" one past the last language adds a language of
    // `subs` empty texts; one further on, or not a number, is logged and skipped.
    void LoadLanguages(const XmlNodeTable& ht, int i, int subs);

    std::vector<Language> name;
    std::vector<Language> description;
    std::vector<std::string> icon;
    std::string skinPath = "_HUD/";
    std::string dir = "_Settings/";
    std::optional<DataFilter> filter;

    static constexpr const char* NAME = "name";
    static constexpr const char* DESCRIPTION = "description";
    static constexpr const char* ICON = "icon";

private:
    static std::string textOf(const std::vector<Language>& languages, int index, int lang);
    static void loadText(std::vector<Language>& languages, const XmlNodeTable& ht, int i, int subs);
};
