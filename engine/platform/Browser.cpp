#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

extern char** environ;

namespace engine {

std::string urlScheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool openUrl(const std::string& url, std::initializer_list<std::string_view> allowedSchemes) {
    std::string scheme = urlScheme(url);
    bool allowed = false;
    for (auto s : allowedSchemes) allowed = allowed || (!scheme.empty() && s == scheme);
    if (!allowed) {
        Log::error(fmt::format("address not opened: scheme \"{}\" is not allowed", scheme));
        return false;
    }
    std::string program = Settings::shared().get("browser", "xdg-open");
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = -1;
    // The address is one argument to the program, never text for a shell.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::error(fmt::format("address not opened: {} could not start", program));
        return false;
    }
    // The opener hands the address on and returns at once; reap it so no zombie stays behind.
    int status = 0;
    waitpid(pid, &status, 0);
    Log::info(fmt::format("Open URL : {}", url));
    return true;
}

}  // namespace engine
