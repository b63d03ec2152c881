/*
 * Finds files below a root folder by relative path, with or without the extension, and reads them
 * whole. A lookup first refuses unsuitable paths, then tries the exact name, then picks the best
 * match by stem from a listing of the folder, and finally checks that the resolved file lies under
 * the resolved root. Folder listings are cached under a mutex and dropped when the root changes.
 */
#include "engine/storage/ResourceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/StorageFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <system_error>

#include <sys/stat.h>
#include <time.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The order is the priority when several files share a stem, so moving an entry can change which
// file a path without extension finds.
constexpr std::array<std::string_view, 10> kPreferredExtensions = {".xml", ".txt", ".json", ".bytes", ".png",
                                                                   ".svg", ".jpg", ".wav",  ".ogg",   ".mp3"};

// A lower rank wins. ".PNG" is lowered to ".png" and gives 4, while an extension not in the list
// gives 10, behind the listed ones.
std::size_t extensionRank(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    auto it = std::find(kPreferredExtensions.begin(), kPreferredExtensions.end(), ext);
    return static_cast<std::size_t>(it - kPreferredExtensions.begin());
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Compares whole path components, so "/data/res" does not contain "/data/resources/a", as a plain
// text prefix would. Both paths must already be resolved, since ".." and symlinks are not followed
// here.
bool isInside(const fs::path& folder, const fs::path& file) {
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return f == folder.end();
}

// Empty when the path may be looked up.
std::string refusal(std::string_view path, const fs::path& root) {
    std::string why;
    if (path.find('\\') != std::string_view::npos) return "backslash in path";
    if (!storage_detail::isSafeRelative(path, why)) return why;
    if (root.empty()) return "resource folder not set";
    return {};
}

}  // namespace

ResourceStore::ResourceStore(fs::path root) { setRoot(std::move(root)); }

// Both caches belong to the old root and are emptied with it. A folder that does not exist is
// logged but kept as the root, and lookups under it find nothing.
void ResourceStore::setRoot(fs::path root) {
    root_ = std::move(root);
    realRoot_.clear();
    {
        std::lock_guard lock(listingsMutex_);
        listings_.clear();
    }
    std::error_code ec;
    if (!root_.empty() && !fs::is_directory(root_, ec))
        Log::error(fmt::format("resource folder not found : {}", root_.string()));
}

const fs::path& ResourceStore::root() const { return root_; }

std::optional<fs::path> ResourceStore::find(std::string_view path) const {
    std::string why = refusal(path, root_);
    if (!why.empty()) {
        Log::error(fmt::format("resource path refused : {:?} ({})", path, why));
        return std::nullopt;
    }

    const fs::path wanted = root_ / fs::path(std::string(path)).lexically_normal();
    const fs::path stem = wanted.filename();
    // A path that ends in a slash or normalizes to the folder itself names no file.
    if (stem.empty() || stem == ".") return std::nullopt;

    std::optional<fs::path> found;
    if (isRegularFile(wanted)) {
        found = wanted;
    } else {
        std::size_t bestRank = 0;
        const fs::path folder = wanted.parent_path();
        const auto names = namesIn(folder);
        for (const std::string& name : *names) {
            const fs::path candidate = folder / name;
            // Only the last extension is removed for the comparison, so "logo.min" finds
            // "logo.min.json".
            if (!candidate.has_extension() || candidate.stem() != stem || !isRegularFile(candidate)) continue;
            std::size_t rank = extensionRank(candidate);
            // With "logo.png" and "logo.txt" the text file wins, rank 1 against 4. Equal ranks,
            // such as "logo.PNG" and "logo.png", go to the smaller name, so the result does not
            // depend on the order the folder is listed in.
            if (!found || rank < bestRank || (rank == bestRank && candidate.filename() < found->filename())) {
                found = candidate;
                bestRank = rank;
            }
        }
    }
    if (!found) return std::nullopt;

    // A symlink in the shipped tree must not become a way to read arbitrary files.
    std::error_code ec;
    // The root is resolved once and remembered until setRoot. It must be resolved too, since a
    // root that is itself reached through a symlink would otherwise never contain its own files.
    if (realRoot_.empty()) realRoot_ = fs::canonical(root_, ec);
    const fs::path realFile = realRoot_.empty() ? fs::path{} : fs::canonical(*found, ec);
    // A failed resolution is refused as well. The path returned on success is the one found under
    // root_, not the resolved one.
    if (realRoot_.empty() || ec || !isInside(realRoot_, realFile)) {
        Log::error(fmt::format("resource path refused : {:?} (resolves outside {})", path, root_.string()));
        return std::nullopt;
    }
    return found;
}

// The shared pointer lets a caller go on reading its list while another thread replaces or erases
// the cache entry.
std::shared_ptr<const std::vector<std::string>> ResourceStore::namesIn(const fs::path& folder) const {
    // Listing the folder is most of a lookup's cost, and the shipped folders rarely change. A
    // listing is reused while the folder's identity and change time stay as they were; one
    // changed in the last two seconds is listed afresh each time, since a second change within
    // the file system's clock tick would leave that time as it was.
    struct stat st {};
    const bool known = ::stat(folder.c_str(), &st) == 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds are compared: a folder modified at second 100 is not settled at 102 but is at
    // 103.
    const bool settled = known && now.tv_sec - st.st_mtim.tv_sec > 2;
    const std::string key = folder.string();
    if (settled) {
        std::lock_guard lock(listingsMutex_);
        auto it = listings_.find(key);
        if (it != listings_.end() && it->second.device == st.st_dev && it->second.inode == st.st_ino &&
            it->second.modified.tv_sec == st.st_mtim.tv_sec && it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
            return it->second.names;
    }
    // The folder is read without holding the mutex, so a slow disk does not hold up other lookups.
    // Because its times were taken beforehand, a change made during the listing shows up as a
    // mismatch next time.
    auto names = std::make_shared<std::vector<std::string>>();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names->push_back(it->path().filename().string());
    std::lock_guard lock(listingsMutex_);
    // A listing cut short by an error is returned but not cached, and any older entry is removed
    // with it.
    if (settled && !ec)
        listings_[key] = Listing{st.st_dev, st.st_ino, st.st_mtim, names};
    else
        listings_.erase(key);
    return names;
}

// Runs the full lookup, so a refused path is logged here too.
bool ResourceStore::exists(std::string_view path) const { return find(path).has_value(); }

std::optional<std::string> ResourceStore::readBytes(std::string_view path) const {
    auto file = find(path);
    if (!file) return std::nullopt;
    int err = 0;
    // Reads no more than the given size limit allows; a failure is told from an empty file by the
    // missing value, with its cause in err.
    auto bytes = storage_detail::readWholeFile(*file, storage_detail::kMaxStoredFileBytes, err);
    // Vanishing between find and read is still just "missing".
    if (!bytes && err != ENOENT)
        Log::error(fmt::format("resource read failed : {} ({})", file->string(), storage_detail::errorText(err)));
    return bytes;
}

// The bytes are passed on unchanged: no decoding and no conversion of line ends.
std::optional<std::string> ResourceStore::readText(std::string_view path) const { return readBytes(path); }

}  // namespace engine
