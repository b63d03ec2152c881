#pragma once
// The list of language names, read at creation from "_Settings/languages": a node "languages"
// whose "language" children carry their index as "id" and the name as content. Without the
// resource (or with nothing in it) the list is the one name "English".

#include <string>

#include "data/legacy/BaseData.h"

class LanguageData : public BaseData {
public:
    LanguageData();

    // Ids that are not numbers or fall outside the children are logged and skipped: the list
    // keeps an empty name where no child gave one.
    void LoadData();
    // Writes the list as the resource's form, under the editor's resource folder in the data
    // folder. False (logged) when it cannot be written.
    bool SaveData() const;
    void AddLanguage(const std::string& n);

    void RemoveData(int index) override;
    void Copy(int index) override;

    std::string filename = "languages";

    static constexpr const char* LANGUAGES = "languages";
    static constexpr const char* LANGUAGE = "language";
};
