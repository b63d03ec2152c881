#pragma once
// A list of names loaded from a node-list XML resource under "_Settings/". The list is missing
// until something fills it; every answer over it is then empty.

#include <optional>
#include <string>
#include <vector>

class BaseData {
public:
    BaseData() = default;
    virtual ~BaseData() = default;

    // 0 while the list is missing.
    int GetDataCount() const;
    // "" (logged) for an index outside the list.
    std::string GetName(int index) const;
    // A copy of the names; with showIDs each one reads "<index>: <name>".
    std::vector<std::string> GetNameList(bool showIDs) const;
    // Where a kept position `check` goes once entry `index` is removed.
    static int CheckForIndex(int index, int check);

    virtual void RemoveData(int index) {}
    virtual void Copy(int index) {}

    std::optional<std::vector<std::string>> name;
    std::string skinPath = "_HUD/";
    std::string dir = "_Settings/";

    static constexpr const char* NAME = "name";
};
