/*
 * Maps names relative to one root folder to paths, and reads, replaces, renames, removes or lists
 * the files there. A name passes through resolve before its path is used; only list, given an
 * empty name, takes the root directly. A write goes to a temp file beside the target, whose name
 * carries the writer's pid, so a later write can tell leftovers from files in progress. The temp
 * counter and the record of scanned paths are shared by every DataFolder in the process.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/StorageFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
using storage_detail::errorText;
using storage_detail::linkExit;

namespace {

// writeFileAtomic builds names with this marker and parseTempName takes them apart, so both must
// agree; otherwise temp files would show up in list and never be cleaned up.
constexpr std::string_view kTempMarker = ".tmp-";

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<file>.tmp-<pid>-<n>": fills the pid when `fileName` is a temp file of some write.
bool parseTempName(std::string_view fileName, std::string_view* target, long* pid) {
    // The last marker counts, so a target that itself looks like a temp name still parses:
    // "a.tmp-1-2.tmp-30-4" gives target "a.tmp-1-2" and pid 30. A marker at the very start would
    // leave no target.
    auto at = fileName.rfind(kTempMarker);
    if (at == std::string_view::npos || at == 0) return false;
    std::string_view rest = fileName.substr(at + kTempMarker.size());
    auto dash = rest.find('-');
    // "save.tmp-old" has no second dash and stays an ordinary file; allDigits also refuses the
    // empty part in "save.tmp--3".
    if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) || !allDigits(rest.substr(dash + 1)))
        return false;
    if (target) *target = fileName.substr(0, at);
    if (pid) *pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    return true;
}

bool writeAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so p and left advance by what it reports; an
        // interrupted call is simply repeated. Empty content skips the loop and succeeds.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool fsyncFd(int fd, int& err) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        err = errno;
        return false;
    }
    return true;
}

// The rename itself is only durable once the folder entry is on disk.
bool syncFolder(const fs::path& folder, int& err) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = fsyncFd(fd, err);
    ::close(fd);
    return ok;
}

// Only temp files of processes that are gone: a live process may be mid-write on its own.
void removeStaleTemps(const fs::path& folder, std::string_view fileName) {
    std::error_code ec;
    const long self = static_cast<long>(::getpid());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        std::string_view target;
        long pid = 0;
        // The process's own pid is skipped because another thread may be writing the same target
        // right now.
        if (!parseTempName(entry, &target, &pid) || target != fileName || pid == self) continue;
        // Signal 0 delivers nothing and only asks whether the pid exists. The next line reads the
        // errno this call set, so nothing may run in between. The pid > 0 guard matters because
        // kill treats 0 and negative values as process groups.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
        if (pid > 0 && errno == EPERM) continue;  // exists, just not ours to signal
        std::error_code rmEc;
        fs::remove(it->path(), rmEc);
    }
}

bool hasControlCharacter(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Through a signed char, UTF-8 bytes from 0x80 up would be negative and count as below
        // 0x20.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

void ensureFolder(const fs::path& root) {
    if (root.empty()) return;
    std::error_code ec;
    fs::create_directories(root, ec);
    if (ec) Log::error(fmt::format("data folder create failed : {} ({})", root.string(), ec.message()));
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) { ensureFolder(root_); }

void DataFolder::setRoot(fs::path root) {
    root_ = std::move(root);
    ensureFolder(root_);
}

const fs::path& DataFolder::root() const { return root_; }

std::optional<fs::path> DataFolder::resolve(std::string_view name) const {
    std::string why;
    if (!storage_detail::isSafeRelative(name, why)) {
        Log::error(fmt::format("data file name refused : {:?} ({})", name, why));
        return std::nullopt;
    }
    if (hasControlCharacter(name)) {
        Log::error(fmt::format("data file name refused : {:?} (name contains a control character)", name));
        return std::nullopt;
    }
    if (root_.empty()) {
        Log::error(fmt::format("data file name refused : {:?} (data folder has no root)", name));
        return std::nullopt;
    }
    const fs::path rel = fs::path(std::string(name)).lexically_normal();
    // False leaves a link in the last component alone, as callers may act on the entry itself;
    // readFile and list ask again with true because they go through it.
    if (auto exit = linkExit(root_, rel, false)) {
        Log::error(fmt::format("data file name refused : {:?} ({})", name, *exit));
        return std::nullopt;
    }
    return root_ / rel;
}

bool DataFolder::exists(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    return fs::exists(*path, ec);
}

std::optional<std::string> DataFolder::readFile(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    if (auto exit = linkExit(root_, fs::path(std::string(name)).lexically_normal(), true)) {
        Log::error(fmt::format("file read failed : {} (not a regular file: {})", path->string(), *exit));
        return std::nullopt;
    }
    int err = 0;
    auto bytes = storage_detail::readWholeFile(*path, storage_detail::kMaxStoredFileBytes, err);
    // A missing file is an ordinary answer; callers log it in their own words.
    if (!bytes && err != ENOENT) Log::error(fmt::format("file read failed : {} ({})", path->string(), errorText(err)));
    return bytes;
}

bool DataFolder::writeFileAtomic(std::string_view name, std::string_view bytes) const {
    auto path = resolve(name);
    if (!path) return false;
    auto fail = [&](const std::string& reason) {
        Log::error(fmt::format("file write failed : {} ({})", path->string(), reason));
        return false;
    };
    const fs::path folder = path->parent_path();
    const std::string fileName = path->filename().string();
    if (fileName.empty() || fileName == ".") return fail("not a file name");

    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return fail(ec.message());
    }

    // The pid keeps processes apart, and the counter keeps threads and repeated writes of this
    // process apart. The temp sits beside the target because rename replaces a file atomically
    // only within one file system.
    static std::atomic<unsigned> counter{0};
    const fs::path temp =
        folder / fmt::format("{}{}{}-{}", fileName, kTempMarker, static_cast<long>(::getpid()), ++counter);

    int err = 0;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail(errorText(errno));
    // The bytes must be on disk before the rename; otherwise a power loss could leave the new name
    // on incomplete content.
    bool ok = writeAll(fd, bytes, err) && fsyncFd(fd, err);
    // close can report a late write error, which must also stop the rename; an earlier error is
    // kept as the reason.
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(errorText(err));
    }
    // The new content is in place; a failed folder sync only weakens durability on power loss.
    if (!syncFolder(folder, err))
        Log::warning(fmt::format("file write not synced : {} ({})", path->string(), errorText(err)));
    // Leftovers come only from a process that died mid-write, so one look per file and run is enough.
    static std::mutex scannedMutex;
    // Keyed by full path. The lock covers only the insert, so a slow folder scan holds up no other
    // writer.
    static std::set<std::string> scanned;
    bool first;
    {
        std::lock_guard lock(scannedMutex);
        first = scanned.insert(path->string()).second;
    }
    if (first) removeStaleTemps(folder, fileName);
    return true;
}

bool DataFolder::remove(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    // A missing file sets no error, so it counts as removed; a folder that still has entries does
    // set one.
    fs::remove(*path, ec);
    if (ec) {
        Log::error(fmt::format("file remove failed : {} ({})", path->string(), ec.message()));
        return false;
    }
    return true;
}

std::optional<std::string> DataFolder::setAside(std::string_view name) const {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::string reason;
    auto moved = storage_detail::moveAside(*path, reason);
    if (!moved) {
        Log::error(fmt::format("file set aside failed : {} ({})", path->string(), reason));
        return std::nullopt;
    }
    // Same spelling as the caller's name, with only the aside suffix added.
    std::string suffix = moved->string().substr(path->string().size());
    Log::warning(fmt::format("file set aside : {} -> {}", path->string(), moved->string()));
    // Relies on moveAside only appending to the path: for "a/./b.json" resolved to
    // "root/a/b.json", whatever follows the resolved length is put on the caller's spelling.
    return std::string(name) + suffix;
}

std::vector<std::string> DataFolder::list(std::string_view subfolder) const {
    std::vector<std::string> names;
    fs::path folder;
    if (subfolder.empty()) {
        if (root_.empty()) {
            Log::error("data folder list failed : no root");
            return names;
        }
        folder = root_;
    } else {
        auto resolved = resolve(subfolder);
        if (!resolved) return names;
        if (auto exit = linkExit(root_, fs::path(std::string(subfolder)).lexically_normal(), true)) {
            Log::error(fmt::format("data folder list failed : {} ({})", resolved->string(), *exit));
            return names;
        }
        folder = *resolved;
    }
    std::error_code ec;
    if (!fs::exists(folder, ec)) return names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop: an entry whose type can't be read is skipped
        // and the walk goes on.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string fileName = it->path().filename().string();
        if (parseTempName(fileName, nullptr, nullptr)) continue;
        names.push_back(std::move(fileName));
    }
    if (ec) Log::error(fmt::format("data folder list failed : {} ({})", folder.string(), ec.message()));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
