/*
 * Builds store and share addresses from the settings and opens them as links. onCreate reads the
 * three store addresses once and picks the game link from the market type, while the share pages
 * and the other-games search are built at each call. Text put into a query goes through EscapeURL,
 * and an address that can't be built is an empty string, which open() turns into a warning.
 */
#include "services/sharing/SnsManager.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/ShareLinks.h"
#include "framework/logging/Debug.h"
#include "services/sharing/MarketManager.h"

namespace {

// An empty value counts as unset.
std::string setting(const char* key, std::string_view fallback = "") {
    std::string value = engine::Settings::shared().get(key, "");
    return value.empty() ? std::string(fallback) : value;
}

// Empty while the host is not configured, so nothing half-formed is ever opened.
std::string onHost(const char* scheme, const char* hostKey, const std::string& rest) {
    const std::string host = setting(hostKey);
    if (host.empty()) return "";
    return std::string(scheme) + "://" + host + rest;
}

void open(const std::string& url) {
    if (url.empty()) {
        Debug::LogWarning("share address not configured; nothing opened");
        return;
    }
    engine::openLink(url);
}

}  // namespace

std::string SnsManager::PlayStoreAddress() {
    return onHost("https", "play_store_host", "/store/apps/details?id=" + setting("app_package_id", "com.quorvel.lexidash"));
}
std::string SnsManager::AppStoreAddress() {
    const std::string id = setting("app_store_app_id");
    // The id is tested here because onHost checks only the host; without the test an unset id
    // would give an address ending in a bare "/app/id".
    return id.empty() ? std::string() : onHost("itms-apps", "app_store_host", "/app/id" + id);
}
std::string SnsManager::OneStoreAddress() {
    const std::string id = setting("onestore_app_id");
    return id.empty() ? std::string() : "onestore://common/product/" + id;
}
std::string SnsManager::TwitterAddress() { return onHost("https", "twitter_host", "/intent/tweet"); }
std::string SnsManager::FacebookAddress() { return onHost("https", "facebook_host", "/dialog/feed"); }
std::string SnsManager::OtherGamesAddress() {
    const std::string publisher = setting("publisher_name");
    // The colon is escaped along with the name: publisher "My Co" gives q=pub%3aMy+Co.
    return publisher.empty() ? std::string()
                             : onHost("https", "play_store_host", "/store/search?q=" + EscapeURL("pub:" + publisher) + "&c=apps");
}

void SnsManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("SnsManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    m_strAddressPlayStore = PlayStoreAddress();
    m_strAddressAppStore = AppStoreAddress();
    m_strAddressOneStore = OneStoreAddress();
    // The market type is read only here, so MarketManager must have registered before this runs
    // for a ONE_STORE build to get its own link; otherwise the Play Store address is used.
    MarketManager* market = MarketManager::Instance();
    if (!market) Debug::LogWarning("MarketManager missing; using the Android store link");
    m_strGameLink = market && market->m_marketType == marketType::ONE_STORE ? m_strAddressOneStore : m_strAddressPlayStore;
}

// Works byte by byte, so a multi-byte character becomes several escapes: "é" in UTF-8 gives
// %c3%a9. A real '+' becomes %2b, which keeps it distinct from the '+' that stands for a space; "a
// b&c" gives a+b%26c.
std::string SnsManager::EscapeURL(std::string_view text) {
    static constexpr std::string_view kEscaped = "\"`@&;:<>=?'/\\!#%+$,{}|^[]";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Plain char may be signed; without the cast a byte above 0x7F could be negative and the
        // range test and hex output would go wrong.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') out += '+';
        else if (c < 0x20 || c > 0x7E || kEscaped.find(ch) != std::string_view::npos) out += fmt::format("%{:02x}", c);
        else out += ch;
    }
    return out;
}

void SnsManager::ShareToTwitter(const std::string& textToDisplay, const std::string& language) {
    Debug::Log("ShareToTwitter : " + textToDisplay + " (" + language + ")");
    const std::string address = TwitterAddress();
    // Passing the empty address on logs the warning and skips building a query with no page in
    // front of it.
    if (address.empty()) return open(address);
    const std::string message = textToDisplay + "\n" + "\nGet the game:\n" + m_strAddressPlayStore + "\n\n" + m_strAddressAppStore + "\n";
    open(address + "?text=" + EscapeURL(message) + "&lang=" + EscapeURL(language));
}

void SnsManager::ShareToFacebook(const std::string& linkParameter, const std::string& nameParameter,
                                 const std::string& captionParameter, const std::string& descriptionParameter,
                                 const std::string& pictureParameter, const std::string& redirectParameter) {
    const std::string address = FacebookAddress();
    if (address.empty()) return open(address);
    // Each value is escaped on its own, so an '&' or '=' inside a caption can't start another
    // parameter.
    open(address + "?app_id=" + EscapeURL(setting("facebook_app_id")) + "&link=" + EscapeURL(linkParameter) + "&name=" +
         EscapeURL(nameParameter) + "&caption=" + EscapeURL(captionParameter) + "&description=" +
         EscapeURL(descriptionParameter) + "&picture=" + EscapeURL(pictureParameter) + "&redirect_uri=" +
         EscapeURL(redirectParameter));
}

void SnsManager::PostingFaceBook(const std::string& name, const std::string& caption, const std::string& desc) {
    Debug::Log("PostingFaceBook : " + name + " / " + caption + " / " + desc);
    ShareToFacebook(m_strAddressPlayStore + "\n" + m_strAddressAppStore, name, caption, desc, setting("share_picture_url"),
                    setting("share_redirect_url"));
}

void SnsManager::OpenOtherGames() {
    Debug::Log("OpenOtherGames");
    open(OtherGamesAddress());
}

void SnsManager::OpenInstagram() {
    Debug::Log("OpenInstagram");
    // The setting holds a whole address and is opened as it stands, without escaping.
    open(setting("photo_site_url"));
}
