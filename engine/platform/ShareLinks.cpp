/*
 * Checks an address's scheme against the allowed list and hands what passes to the run's opener,
 * which is made on first use unless one was set before.
 */
#include "engine/platform/ShareLinks.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/platform/Browser.h"

namespace engine {

namespace {
RunScoped<std::shared_ptr<LinkOpener>> g_opener;
}

LinkOpener& LinkOpener::shared() {
    auto& opener = g_opener.get();
    // Also the way back to the browser: after setShared(nullptr) the next call finds the pointer
    // empty and makes a new one.
    if (!opener) opener = std::make_shared<BrowserLinkOpener>();
    return *opener;
}

void LinkOpener::setShared(std::shared_ptr<LinkOpener> opener) { g_opener.get() = std::move(opener); }

// The schemes are listed by index, so one added to kLinkSchemes has to be added here too, or
// openLink() lets it through but openUrl() is not told of it.
bool BrowserLinkOpener::open(const std::string& url) { return openUrl(url, {kLinkSchemes[0], kLinkSchemes[1], kLinkSchemes[2], kLinkSchemes[3]}); }

bool FakeLinkOpener::open(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_opened.push_back(url);
    return true;
}

std::vector<std::string> FakeLinkOpener::opened() const {
    std::lock_guard lock(m_mutex);
    return m_opened;
}

bool openLink(const std::string& url) {
    const std::string scheme = urlScheme(url);
    bool allowed = false;
    for (auto s : kLinkSchemes) allowed = allowed || (!scheme.empty() && s == scheme);
    if (!allowed) {
        Log::error(fmt::format("address not opened: scheme \"{}\" is not allowed", scheme));
        return false;
    }
    return LinkOpener::shared().open(url);
}

}  // namespace engine
