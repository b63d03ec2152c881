#pragma once
// File helpers shared by the storage classes. Not part of the engine's public surface.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage_detail {

// "<file>.bad-YYYYMMDD-HHMMSS" in local time, with "-2", "-3"... appended while taken.
// The rename never replaces an existing file, so an earlier aside copy is never lost.
// On failure returns nullopt and fills `reason`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& reason);

// rename(2) that fails with EEXIST instead of replacing `to`.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int& err);

// The most a record file or a resource may hold; a larger one is refused as unreadable.
inline constexpr std::size_t kMaxStoredFileBytes = std::size_t{16} << 20;
// The `err` of readWholeFile for a name that opens something other than a regular file or a
// folder (a FIFO, a device, a socket).
inline constexpr int kNotRegularFile = -1;

// The whole file as bytes, which must be a regular file of at most `limit` bytes. On failure
// nullopt with the errno value in `err`: EISDIR for a folder, kNotRegularFile for other kinds,
// EFBIG above the limit. Never blocks on a FIFO or a device.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t limit, int& err);

// The text of an errno value (or kNotRegularFile), for log lines.
std::string errorText(int err);

// Why going to `rel` below `root` would leave the folder through a link, or nothing. Every link
// before the last name must lead to an existing place inside. The last name is the entry itself,
// which is replaced, removed or moved without being followed, so it is looked through only with
// `throughLast` (a link there to nowhere then reads as a missing file).
std::optional<std::string> linkExit(const std::filesystem::path& root, const std::filesystem::path& rel,
                                    bool throughLast);

// A relative path with no "..", no NUL and not empty. `why` says what is wrong otherwise.
bool isSafeRelative(std::string_view name, std::string& why);

}  // namespace engine::storage_detail
