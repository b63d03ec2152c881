#pragma once
// Build-time and site settings: server hosts, credentials, service addresses. Read from a
// "key = value" file and from LEXIDASH_<KEY> environment variables (which win). Values are
// never logged: they may be secrets.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // A settings file larger than this is refused.
    static constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;

    // Lines "key = value"; a line whose first non-blank is '#' is a comment. False (logged) when
    // the file cannot be read: missing, a folder, not a regular file or over kMaxSettingsBytes.
    bool loadFile(const std::filesystem::path& file);
    void set(std::string key, std::string value) { m_values[std::move(key)] = std::move(value); }
    std::optional<std::string> get(std::string_view key) const;
    std::string get(std::string_view key, std::string_view fallback) const;
    std::size_t size() const { return m_values.size(); }

    static Settings& shared();

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace engine
