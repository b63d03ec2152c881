#pragma once
// File helpers shared by the storage classes. Not part of the engine's public surface.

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

// The whole file as bytes; on failure nullopt with the errno value in `err`.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, int& err);

// The text of an errno value, for log lines.
std::string errorText(int err);

// A relative path with no "..", no NUL and not empty. `why` says what is wrong otherwise.
bool isSafeRelative(std::string_view name, std::string& why);

}  // namespace engine::storage_detail
