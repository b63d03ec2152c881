/*
 * Answers questions about the device through SDL, the resolver, the interface list and the user's
 * XDG settings. One process-wide instance is made on first use or replaced by install(). Lookups
 * that fail give an empty list or a default path, not an error.
 */
#include "engine/platform/SystemServices.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::unique_ptr<SystemServices> g_installed;

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}
}  // namespace

// The mutex covers only finding or making the instance, not the calls made on it. The reference
// ends with the next install(), which destroys the old object, so fetch it anew instead of keeping
// it.
SystemServices& SystemServices::current() {
    std::lock_guard lock(g_mutex);
    if (!g_installed) g_installed = std::make_unique<RealSystemServices>();
    return *g_installed;
}

void SystemServices::install(std::unique_ptr<SystemServices> services) {
    std::lock_guard lock(g_mutex);
    g_installed = std::move(services);
}

std::string RealSystemServices::clipboardText() {
    // SDL's clipboard needs its video subsystem; without it the text last set through this object
    // is returned.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return m_clipboard;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // The text belongs to the caller and must go back through SDL's own free, which accepts null.
    SDL_free(text);
    return out;
}

void RealSystemServices::setClipboardText(const std::string& text) {
    // Kept even when SDL takes the text too, so it can still be read after the video subsystem has
    // shut down.
    m_clipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) != 0)
        Log::warning(fmt::format("Clipboard could not be set: {}", SDL_GetError()));
}

std::vector<std::string> RealSystemServices::hostAddresses() {
    std::vector<std::string> out;
    char host[256] = {};
    // A name too long for the buffer may come back unterminated; the byte held back stays zero and
    // ends it.
    if (::gethostname(host, sizeof host - 1) != 0) return out;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the resolver would list each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host, nullptr, &hints, &list) != 0) return out;
    for (addrinfo* a = list; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = nullptr;
        if (a->ai_family == AF_INET) raw = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        else if (a->ai_family == AF_INET6) raw = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
        if (raw && ::inet_ntop(a->ai_family, raw, text, sizeof text)) out.emplace_back(text);
    }
    ::freeaddrinfo(list);
    return out;
}

std::vector<NetworkInterface> RealSystemServices::interfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_name) continue;
        // The system lists one entry per address, so an interface with a hardware, an IPv4 and an
        // IPv6 address comes up three times. Entries are merged by name, in order of first
        // appearance.
        auto it = std::find_if(out.begin(), out.end(), [&](const NetworkInterface& n) { return n.name == i->ifa_name; });
        if (it == out.end()) {
            out.push_back(NetworkInterface{i->ifa_name, {}});
            it = std::prev(out.end());
        }
        // An interface may have no address at all, so the pointer is tested first. Only packet
        // entries carry the hardware address.
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(i->ifa_addr);
            // sll_addr has room for 8 bytes, while the reported length may be larger.
            std::vector<std::uint8_t> hw(ll->sll_addr, ll->sll_addr + std::min<int>(ll->sll_halen, 8));
            // The loopback's all-zero address is no hardware address.
            if (std::any_of(hw.begin(), hw.end(), [](std::uint8_t b) { return b != 0; })) it->hardwareAddress = hw;
        }
    }
    ::freeifaddrs(list);
    return out;
}

// The first line with a usable value wins. Comment lines fail the prefix test, and a value that is
// neither under $HOME nor absolute is passed over.
std::filesystem::path RealSystemServices::desktopFromUserDirs(const std::string& text, const std::filesystem::path& home) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("XDG_DESKTOP_DIR=", 0) != 0) continue;
        // 16 is the length of "XDG_DESKTOP_DIR=".
        std::string value = line.substr(16);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // "$HOME/Desk" leaves "/Desk", which relative_path() turns into "Desk". Joined as an
        // absolute path it would replace `home` instead of extending it.
        if (value.rfind("$HOME", 0) == 0) return home / std::filesystem::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

std::filesystem::path RealSystemServices::desktopFolder() {
    const std::filesystem::path home = homeFolder();
    std::filesystem::path config;
    // An XDG_CONFIG_HOME that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) config = xdg;
    else config = home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        if (auto found = desktopFromUserDirs(text.str(), home); !found.empty()) return found;
    }
    return home / "Desktop";
}

}  // namespace engine
