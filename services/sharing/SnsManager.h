#pragma once
// This build's store link and the share pages, opened in the browser. Every address is a
// setting; the hosts of the outside sites have no default (an address on an unset host stays
// empty and is not opened):
//   "play_store_host" + "app_package_id"  -> https://<host>/store/apps/details?id=<package>
//   "play_store_host" + "publisher_name"  -> https://<host>/store/search?q=pub:<name>&c=apps
//   "app_store_host" + "app_store_app_id" -> itms-apps://<host>/app/id<number>
//   "onestore_app_id"                     -> onestore://common/product/<number>
//   "twitter_host"                        -> https://<host>/intent/tweet
//   "facebook_host", "facebook_app_id"    -> https://<host>/dialog/feed
//   "share_picture_url", "share_redirect_url", "photo_site_url": whole addresses.

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class SnsManager : public ComponentBase {
public:
    static SnsManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    const std::string& gameLink() const { return m_strGameLink; }

    void ShareToTwitter(const std::string& textToDisplay, const std::string& language);
    void PostingFaceBook(const std::string& name, const std::string& caption, const std::string& desc);
    static void ShareToFacebook(const std::string& linkParameter, const std::string& nameParameter,
                                const std::string& captionParameter, const std::string& descriptionParameter,
                                const std::string& pictureParameter, const std::string& redirectParameter);
    void OpenInstagram();
    // The publisher's other games in the store; with the host or the publisher unset, a
    // warning and nothing opens.
    static void OpenOtherGames();

    // The escaping of a value put into a share address: space as '+', a fixed set of
    // punctuation and every byte outside printable ASCII as %xx in lower case.
    static std::string EscapeURL(std::string_view text);

    // The addresses read from the settings (also what a later copy would use).
    static std::string PlayStoreAddress();
    static std::string AppStoreAddress();
    static std::string OneStoreAddress();
    static std::string TwitterAddress();
    static std::string FacebookAddress();
    static std::string OtherGamesAddress();

    static inline engine::Handle<SnsManager> m_instatnce;
    std::string m_strAddressPlayStore;
    std::string m_strAddressAppStore;
    std::string m_strAddressOneStore;
    std::string m_strGameLink;
};
