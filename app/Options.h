#pragma once
// Command-line options of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path resourcesDir;
    std::filesystem::path settingsFile;
    std::filesystem::path screenshot;
    bool headless = false;
    std::uint64_t frames = 0;
    double seconds = 0.0;
    bool help = false;
};

// Nullopt with `error` set when the arguments are wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usageText();
// $XDG_DATA_HOME/lexidash, else ~/.local/share/lexidash.
std::filesystem::path defaultDataDir();
// The shipped resources: beside the installed program, else the source tree's.
std::filesystem::path defaultResourcesDir();
