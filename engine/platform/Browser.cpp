#include "engine/platform/Browser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

extern char** environ;

namespace engine {

namespace {

// The opened program may run for as long as the user keeps it (a browser in the foreground):
// it is waited for on a thread of its own, so the frame never waits and no zombie stays behind.
void reapInBackground(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& e) {
        Log::warning(fmt::format("the opened program will not be reaped: {}", e.what()));
    }
}

}  // namespace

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
    // No opener needs them, and a line break would reach the log and the program as two lines.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        Log::error("address not opened: it contains control characters");
        return false;
    }
    std::string program = Settings::shared().get("browser", "xdg-open");
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};

    // The game ignores SIGPIPE and SIGXFSZ; the opened program starts with the usual defaults.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // The address is one argument to the program, never text for a shell.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        Log::error(fmt::format("address not opened: {} could not start", program));
        return false;
    }
    reapInBackground(pid);
    Log::info(fmt::format("Open URL : {}", url));
    return true;
}

}  // namespace engine
