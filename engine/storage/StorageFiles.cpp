#include "engine/storage/StorageFiles.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace engine::storage_detail {

std::string errorText(int err) {
    if (err == kNotRegularFile) return "not a regular file";
    char buf[256];
    // GNU strerror_r may return a static string instead of filling buf.
    const char* text = strerror_r(err, buf, sizeof buf);
    return text ? text : "unknown error";
}

bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int& err) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    err = errno;
    if (err != EINVAL && err != ENOSYS) return false;
    // Some file systems lack RENAME_NOREPLACE; link() refuses an existing target just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        err = errno;
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        err = errno;
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t limit, int& err) {
    // Non-blocking: a FIFO in the file's place must not hang the open; it is refused below.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return std::nullopt;
    }
    auto refuse = [&](int why) {
        err = why;
        ::close(fd);
        return std::nullopt;
    };
    struct stat st{};
    if (::fstat(fd, &st) != 0) return refuse(errno);
    if (S_ISDIR(st.st_mode)) return refuse(EISDIR);
    if (!S_ISREG(st.st_mode)) return refuse(kNotRegularFile);
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return refuse(EFBIG);
    // Straight into the result: sized for what fstat saw, grown only if the file grows.
    std::string out(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() > limit) return refuse(EFBIG);
            out.resize(std::min(out.size() * 2, limit + 1));
        }
        ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(errno);
        }
        used += static_cast<std::size_t>(n);
        // The file may grow while it is read.
        if (used > limit) return refuse(EFBIG);
    }
    out.resize(used);
    ::close(fd);
    return out;
}

namespace {

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& reason) {
    const std::string base = file.string() + ".bad-" + localStamp();
    // A bound keeps a file system that reports EEXIST for everything from looping forever.
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        int err = 0;
        if (renameNoReplace(file, target, err)) return target;
        if (err != EEXIST) {
            reason = errorText(err);
            return std::nullopt;
        }
    }
    reason = "no free aside name";
    return std::nullopt;
}

namespace {

bool within(const std::filesystem::path& p, const std::filesystem::path& base) {
    const std::string rel = p.lexically_relative(base).generic_string();
    return !rel.empty() && rel != ".." && !rel.starts_with("../");
}

}  // namespace

std::optional<std::string> linkExit(const std::filesystem::path& root, const std::filesystem::path& rel,
                                    bool throughLast) {
    namespace fs = std::filesystem;
    std::vector<fs::path> parts;
    for (const auto& part : rel)
        if (!part.empty() && part != ".") parts.push_back(part);
    // "a/" names what "a" points to, so a link there is looked through like a folder on the way.
    if (!throughLast && rel.has_filename() && !parts.empty()) parts.pop_back();
    std::error_code ec;
    fs::path realRoot = fs::weakly_canonical(root, ec);
    if (ec) realRoot = root.lexically_normal();
    fs::path at = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        at /= parts[i];
        struct stat st{};
        // What is missing is made as a plain folder or file; other failures are the operation's to report.
        if (::lstat(at.c_str(), &st) != 0) break;
        if (!S_ISLNK(st.st_mode)) continue;
        const fs::path target = fs::canonical(at, ec);
        if (ec) {
            if (throughLast && i + 1 == parts.size()) break;  // reads as a missing file
            return "a link that leads nowhere";
        }
        if (!within(target, realRoot)) return "a link out of the data folder";
    }
    return std::nullopt;
}

bool isSafeRelative(std::string_view name, std::string& why) {
    if (name.empty()) {
        why = "empty name";
        return false;
    }
    if (name.find('\0') != std::string_view::npos) {
        why = "name contains a NUL byte";
        return false;
    }
    std::filesystem::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) {
        why = "absolute name";
        return false;
    }
    for (const auto& part : p) {
        if (part == "..") {
            why = "name leaves its folder";
            return false;
        }
    }
    return true;
}

}  // namespace engine::storage_detail
