/*
 * Holds the base address for word requests and refreshes it from a web page. onCreate takes the
 * configured base, start then requests the page, and its completion replaces m_urlPath only when
 * each check has passed. Callers ask CurrentBaseAddress, which works without an instance too;
 * until the page has been read they get the configured base.
 */
#include "services/images/WWWURLLinkPathManager.h"

#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Browser.h"
#include "framework/logging/Debug.h"

std::string WWWURLLinkPathManager::DefaultBaseAddress() {
    const std::string host = engine::Settings::shared().get("word_content_host", "");
    // Without a host the result is empty rather than an address lacking its host, so callers can
    // test it with empty().
    return host.empty() ? std::string() : "https://" + host + "/word";
}

namespace {
engine::RunScoped<bool> noHostLogged;
}

std::string WWWURLLinkPathManager::CurrentBaseAddress() {
    WWWURLLinkPathManager* links = Instance();
    // A registered manager's path is used as it stands, even when empty; the setting is read here
    // only when there is no manager.
    std::string base = links ? links->m_urlPath : DefaultBaseAddress();
    // Every word would otherwise log its own failure, though nothing was ever asked for.
    if (base.empty() && !*noHostLogged) {
        *noHostLogged = true;
        Debug::LogWarning("word_content_host is not set : words play without downloaded pictures and example sentences");
    }
    return base;
}

void WWWURLLinkPathManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("WWWURLLinkPathManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    // Marks the copy that registered itself. start tests this flag, so a later copy does not fetch
    // the page again.
    m_registered = true;
    Debug::LogWarning("m_instatnce == null");
    m_urlPost = engine::Settings::shared().get("word_image_page", "");
    m_urlPath = DefaultBaseAddress();
}

void WWWURLLinkPathManager::start() {
    if (!m_registered) return;
    GetImageHostingLink();
}

std::optional<std::string> WWWURLLinkPathManager::BaseAddressFromPage(std::string_view page) {
    std::string tag;
    bool collecting = false;
    // Text outside tags is skipped: collecting begins at '<', and each '>' closes the tag gathered
    // so far.
    for (char c : page) {
        if (c == '<') collecting = true;
        if (collecting) tag += c;
        if (c != '>') continue;
        const std::string text = std::move(tag);
        // A string that was moved from has no specified content, so it is cleared before the next
        // tag is gathered.
        tag.clear();
        collecting = false;
        if (text.find("og:description") == std::string::npos) continue;
        const auto p = text.find("\"h");
        const auto q = text.find("d\"");
        // The first tag that names og:description decides; if its marks are missing or out of
        // order, later tags are not tried.
        if (p == std::string::npos || q == std::string::npos || q <= p) return std::nullopt;
        // Leaves out both quotes but keeps the 'h' and the 'd'. With the opening quote at 10 and
        // the last 'd' at 14, it takes 4 characters, 11 to 14.
        return text.substr(p + 1, q - p);
    }
    return std::nullopt;
}

void WWWURLLinkPathManager::GetImageHostingLink() {
    // With no page configured there is nothing to refresh, and the base from the setting stays.
    if (m_urlPost.empty()) return;
    // The page decides where every word request goes, so it is only trusted over https.
    if (engine::urlScheme(m_urlPost) != "https") {
        Debug::LogError("GetImageHostingLink error : the image-address page is not an https address");
        return;
    }
    engine::HttpRequest request;
    request.url = m_urlPost;
    request.caFile = engine::Settings::shared().get("tls_ca_file", "");
    request.maxBodyBytes = 2 * 1024 * 1024;
    engine::Handle<WWWURLLinkPathManager> self(this);
    engine::HttpClient::getAsync(std::move(request), [self](engine::HttpResponse response) {
        WWWURLLinkPathManager* manager = self.get();
        if (!manager) return;
        if (!response.ok()) {
            Debug::LogError("GetImageHostingLink error");
            return;
        }
        // A redirect decides where the page really came from.
        if (engine::urlScheme(response.effectiveUrl) != "https") {
            Debug::LogError("GetImageHostingLink error : the image-address page came from a non-https address");
            return;
        }
        auto base = BaseAddressFromPage(response.body);
        if (!base) return;
        if (engine::urlScheme(*base) != "https") {
            Debug::LogWarning("GetImageHostingLink : the page's address is not https; keeping the configured one");
            return;
        }
        // Affects requests made from now on; a download already started keeps the address it was
        // given.
        manager->m_urlPath = *base;
    });
}
