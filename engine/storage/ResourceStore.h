#pragma once
// The game's shipped, read-only resources. Callers name a resource the way the content tools
// do, without extension ("Table/WordTable_ko"); the store finds the file whatever its format.
// A missing resource is a normal answer (nullopt, nothing logged): callers log their own text.
// Malformed or escaping paths are bugs in the caller and are logged as errors.

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ResourceStore {
public:
    ResourceStore() = default;
    explicit ResourceStore(std::filesystem::path root);

    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const;

    // "Table/WordTable_ko" -> the file in root/Table whose stem is "WordTable_ko", any
    // extension. A path naming an existing file with its extension also works. Absolute paths,
    // empty paths, backslashes and ".." components are refused with a logged error. When several
    // files share the stem, the first of .xml .txt .json .bytes .png .svg .jpg .wav .ogg .mp3
    // wins (other extensions after those, by name). Files reached through a symlink that leaves
    // the root are refused.
    std::optional<std::filesystem::path> find(std::string_view path) const;

    bool exists(std::string_view path) const;

    // Bytes as stored; a UTF-8 BOM is kept (the parsers deal with it). A file over
    // storage_detail::kMaxStoredFileBytes is refused (logged, nullopt).
    std::optional<std::string> readText(std::string_view path) const;
    std::optional<std::string> readBytes(std::string_view path) const;

private:
    struct Listing {
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        std::shared_ptr<const std::vector<std::string>> names;
    };
    // The names in folder, from the cache while the folder is unchanged.
    std::shared_ptr<const std::vector<std::string>> namesIn(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
    mutable std::filesystem::path realRoot_;  // root_ with its links resolved, once it exists
    mutable std::mutex listingsMutex_;
    mutable std::map<std::string, Listing, std::less<>> listings_;
};

}  // namespace engine
