/*
 * Range-checked reads over an optional name list, plus the index arithmetic for positions kept
 * elsewhere when an entry is removed.
 */
#include "data/legacy/BaseData.h"

#include "framework/logging/Debug.h"

int BaseData::GetDataCount() const { return name ? static_cast<int>(name->size()) : 0; }

std::string BaseData::GetName(int index) const {
    if (index < 0 || index >= GetDataCount()) {
        Debug::LogError(fmt::format("BaseData::GetName: no entry {} of {}", index, GetDataCount()));
        return "";
    }
    return (*name)[static_cast<std::size_t>(index)];
}

std::vector<std::string> BaseData::GetNameList(bool showIDs) const {
    std::vector<std::string> out;
    if (!name) return out;
    out.reserve(name->size());
    for (std::size_t i = 0; i < name->size(); ++i)
        out.push_back(showIDs ? fmt::format("{}: {}", i, (*name)[i]) : (*name)[i]);
    return out;
}

// With entry 2 removed, a kept 5 becomes 4, 1 stays 1, and 2 itself falls back to 0, the first
// entry.
int BaseData::CheckForIndex(int index, int check) {
    if (check == index) return 0;
    return check > index ? check - 1 : check;
}
