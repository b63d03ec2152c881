#pragma once
// An append-only text file in the data folder for diagnostic lines (UTF-8, no byte-order mark).
// Until CreateFile names one, AddText writes nothing anywhere and returns normally.

#include <string>
#include <string_view>

class FileManager {
public:
    // Names "<path><strFileName>_<userID>.<strExt>" (relative to the data folder; a name that
    // leaves it is refused and names nothing). With `isExistDelete` an existing file goes.
    static void CreateFile(std::string_view path, std::string_view strFileName, std::string_view userID,
                           std::string_view strExt, bool isExistDelete);
    // Appends `value` and a line feed; false when no file is named or the write failed (logged).
    static bool AddText(std::string_view value);

    static const std::string& path() { return m_path; }
    static void reset() { m_path.clear(); }

private:
    static inline std::string m_path;
};
