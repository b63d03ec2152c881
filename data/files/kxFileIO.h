#pragma once
// File and folder helpers over the data folder: backup before writing, copy, delete, rename,
// find, comparison by content or MD5 digest, an HTTP existence check and a typed JSON resource
// reader. Every name is relative to the data folder; a name that leaves it (absolute, "..",
// a symlink out) is refused with a logged error, and the folder itself is never deleted,
// replaced or renamed. A link inside is deleted, renamed or written over as the link, never
// through it; DeleteFolder and the destination of CopyFolder refuse one. Every file is written
// through the data folder's atomic replace.
// Nothing here throws.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/storage/StoredObject.h"
#include "engine/core/WallClock.h"
#include "engine/storage/JsonValue.h"

class kxFileIO {
public:
    static constexpr std::string_view WORK_RESOURCE = "/WorkResources";
    static constexpr std::string_view ORIG_RESOURCE = "/Resources";
    enum class SearchOption { TopDirectoryOnly, AllDirectories };

    // The data folder's work-resource folder. Taken on first use rather than at load, since the
    // data folder is chosen at start-up.
    static inline std::string WORK_PATH;

    static std::string getWorkResourcePath();      // "Assets/WorkResources"
    static std::string getWorkResourceFilePath();  // WORK_PATH

    // Moves an existing file into "<its folder>/BackUp/<stamp>_<name>" (the run's wall clock):
    // the original goes only once the copy is complete. True when there was nothing to move or
    // the move is done.
    static bool PreapareMakeFile(std::string_view szFilePath);
    static bool IsExistFile(std::string_view szFilePath);
    static bool IsExistPath(std::string_view szPath);
    // Creates the folder part of a file path; false when it was there already (or is refused).
    static bool CreateFolder(std::string_view sourceFilename);
    // A destination without an extension gets the source's. `bAssetDuplicate` is not used.
    static bool CopyFile(std::string_view sourceFile, std::string_view destFile, bool bAssetDuplicate = false);
    static bool CopyFolder(std::string_view sourceFolder, std::string_view destFolder);
    static bool DeleteFileName(std::string_view szFileName);
    static bool DeleteFolder(std::string_view szPath);
    // Data-folder names of the matching files; none when the folder does not exist.
    static std::optional<std::vector<std::string>> getFindFiles(std::string_view szPath, std::string_view szFileName,
                                                                SearchOption pOption);
    // `szToChangeFileName` is a plain file name; an existing file of that name is never replaced.
    static std::optional<std::string> RenameFileName(std::string_view szOriginalFileFullPath,
                                                     std::string_view szToChangeFileName);
    // A HEAD request: true for a 2xx answer whose Content-Length is a number above 0. Only an
    // address that starts with http:// or https:// is asked.
    static bool IsWebFileExists(std::string_view uri, long timeoutMs = kWebCheckTimeoutMs);
    static std::optional<std::vector<std::uint8_t>> GetByteArray(std::string_view filepath);
    // 16 bytes; empty (logged) when the file cannot be read.
    static std::vector<std::uint8_t> GetHashArray(std::string_view filepath);
    static bool FileCompare(std::string_view file1, std::string_view file2);
    // Equal only with equal lengths too; a null array is logged and answers false.
    static bool IsEqualFileHash(const std::vector<std::uint8_t>* arHash, std::string_view filepath);
    static bool IsEqualFileByte(const std::vector<std::uint8_t>* arByte, std::string_view filepath);
    static bool IsEqualFile(std::string_view filepath1, std::string_view filepath2);

    // Fills `pObj` from the resource "_Data/<type name>.json"; false (logged, `pObj` untouched)
    // when it is missing or does not fit.
    template <StoredJson T>
    static bool ReadJSon(T& pObj) {
        std::string path;
        auto json = readJsonResource(StoredObject<T>::name, path);
        if (!json) return false;
        T read{};
        std::string failure;
        if (!StoredObject<T>::fromJson(*json, read, failure)) {
            reportJsonMismatch(path, failure);
            return false;
        }
        pObj = std::move(read);
        return true;
    }
    template <class T>
    static void WriteJSon(const T&) {}

    static std::string backupName(const engine::LocalDateTime& at, std::string_view fileName);
    // The full path of a data-folder name that stays inside the folder, or none (logged with
    // `operation`). A link there keeps its own path, never its target's, so that the operations
    // delete, rename or replace the link itself; one that leads out of the folder is refused.
    // `rootAllowed` lets the folder itself through.
    static std::optional<std::filesystem::path> inside(std::string_view name, std::string_view operation,
                                                       bool rootAllowed = false);

    static constexpr long kWebCheckTimeoutMs = 10000;

private:
    static std::optional<JsonValue> readJsonResource(std::string_view typeName, std::string& path);
    static void reportJsonMismatch(const std::string& path, const std::string& failure);
};
