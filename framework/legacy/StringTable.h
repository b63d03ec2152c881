#pragma once
// A sorted table of texts read from the node-list XML resource "_Settings/StringTable", looked
// up by STRING_KEYS. Made by the game handler's data reset, which no flow of the game reaches.
// Its save (an editor tool) writes the table and the key enumeration's source into the data
// folder.

#include <map>
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"
#include "framework/legacy/StringEnumeration.h"

// The table's key order: the bytes of the lower-cased keys, case deciding only ties. So the
// underscore (0x5F) sorts before every letter: "GREEN_LIGHT_WIN_TEXT" < "GREENLIGHT_ALRAM_DESC",
// "Maximum" < "MIN".
struct StringKeyOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

class StringTable {
public:
    using Table = std::map<std::string, std::string, StringKeyOrder>;

    // Reads the resource; a missing or empty one leaves the table empty (logged).
    StringTable();
    // An empty table that reads nothing.
    struct Unloaded {};
    explicit StringTable(Unloaded) {}

    void LoadData() { _LoadXMLData(); }
    bool _LoadXMLData();
    // A key already present keeps its text (logged).
    bool AddData(const std::string& key, const std::string& value);
    bool RemoveData(const std::string& key);
    bool ModifyData(const std::string& key, const std::string& value);
    // The text under the key's name, else nullString.
    std::string GetString(STRING_KEYS key) const;
    const Table& STRING_TABLE() const { return stringDataTable; }

    // The XML form of the table, then the enumeration's source; both into the data folder.
    bool SaveData() const;
    bool _SaveXMLData() const;
    bool _SaveEnumFiles() const;

    // Where the enumeration's source goes, relative to the data folder.
    static constexpr std::string_view kEnumFile = "Assets/Scripts/GameHandler/ProjectData/StringEnumeration.h";

    std::string dir = "_Settings/";
    std::string fileName = "StringTable";
    std::string nullString = "NULL";
    engine::SystemLanguage languageType = engine::SystemLanguage::Unknown;

private:
    Table stringDataTable;
};
