#include "engine/core/Settings.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/storage/StorageFiles.h"

namespace engine {

bool Settings::loadFile(const std::filesystem::path& file) {
    int err = 0;
    auto text = storage_detail::readWholeFile(file, kMaxSettingsBytes, err);
    if (!text) {
        Log::error(fmt::format("settings file not readable : {} ({})", file.string(), storage_detail::errorText(err)));
        return false;
    }
    std::istringstream in(*text);
    std::string line;
    int lineNumber = 0;
    std::size_t loaded = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = std::string(trim(line));
        // Only a whole line is a comment: values such as addresses may hold a '#'.
        if (line.empty() || line.front() == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            Log::warning(fmt::format("settings line {} has no '=' : {}", lineNumber, file.string()));
            continue;
        }
        const std::string_view whole = line;
        m_values[std::string(trim(whole.substr(0, eq)))] = std::string(trim(whole.substr(eq + 1)));
        ++loaded;
    }
    Log::info(fmt::format("Settings read from {} ({} values)", file.string(), loaded));
    return true;
}

std::optional<std::string> Settings::get(std::string_view key) const {
    std::string env = "LEXIDASH_";
    for (char c : key) env += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    if (const char* v = std::getenv(env.c_str())) return std::string(v);
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    auto v = get(key);
    return v ? *v : std::string(fallback);
}

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

}  // namespace engine
