#pragma once
// The folder where the game keeps what must survive between runs (saves, caches, settings).
// Names are always relative to the root, so no caller can write outside it by accident.
// Writes are crash-safe: after a kill or power loss a file holds either its old or its new
// content, never a mix. Every failure is logged with the path and reported by the return value.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(std::filesystem::path root);  // creates the folder when missing

    void setRoot(std::filesystem::path root);  // creates the folder when missing
    const std::filesystem::path& root() const;

    // `name` is relative to the root. Absolute names, empty names, names with a ".."
    // component or a control character (C0 or DEL), and names whose folders pass through a link
    // that leads out of the folder or nowhere are refused (logged error, nullopt/false). The last
    // name is the entry itself: writes, removals and set-asides act on a link there, never on
    // what it points to.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    bool exists(std::string_view name) const;

    // The whole file, bytes as-is. A missing file is a failure too (nullopt); so is anything but
    // a regular file of at most storage_detail::kMaxStoredFileBytes (logged with the path). A
    // link is read through only while it stays inside the folder.
    std::optional<std::string> readFile(std::string_view name) const;

    // Writes a temp file beside the target, syncs it, renames it over the target and syncs the
    // folder. Creates parent folders. Temp files left by killed processes are removed here.
    bool writeFileAtomic(std::string_view name, std::string_view bytes) const;

    // True when the file is gone afterwards, including when it never existed.
    bool remove(std::string_view name) const;

    // Moves an unreadable file out of the way so it is never overwritten: renames it to
    // "<name>.bad-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... if taken). Returns the new name.
    std::optional<std::string> setAside(std::string_view name) const;

    // Names of the files directly in `subfolder` (the root when empty), sorted. Folders and
    // unfinished temp files are left out; a missing subfolder gives an empty list.
    std::vector<std::string> list(std::string_view subfolder = "") const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
