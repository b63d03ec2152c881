/*
 * Keeps the name of one text file in a static string that CreateFile sets and AddText uses. Each
 * append reads the old text, adds the line and writes the file whole again, so its cost grows with
 * the file.
 */
#include "data/files/FileManager.h"

#include <fmt/format.h>

#include "data/files/kxFileIO.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

void FileManager::CreateFile(std::string_view path, std::string_view strFileName, std::string_view userID,
                             std::string_view strExt, bool isExistDelete) {
    // The path needs its own closing slash: "log/", "run", "7" and "txt" give "log/run_7.txt".
    const std::string name = fmt::format("{}{}_{}.{}", path, strFileName, userID, strExt);
    // Cleared before the check, so that after a refused name no lines go to the former file.
    m_path.clear();
    if (!kxFileIO::inside(name, "FileManager::CreateFile")) return;
    m_path = name;
    Debug::Log(m_path);
    if (isExistDelete) kxFileIO::DeleteFileName(m_path);
}

bool FileManager::AddText(std::string_view value) {
    if (m_path.empty()) return false;
    if (!kxFileIO::inside(m_path, "FileManager::AddText")) return false;
    auto& folder = engine::Runtime::current().dataFolder();
    std::string text;
    if (folder.exists(m_path)) {
        auto old = folder.readFile(m_path);
        if (!old) {
            // What could not be read is kept aside rather than replaced by the new line alone.
            if (!folder.setAside(m_path)) {
                Debug::LogError("FileManager::AddText : the file could not be read nor moved aside : " + m_path);
                return false;
            }
        } else {
            text = std::move(*old);
        }
    }
    text.append(value);
    text += '\n';
    return folder.writeFileAtomic(m_path, text);
}
