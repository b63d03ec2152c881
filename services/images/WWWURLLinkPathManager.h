#pragma once
// The word-content server's base address. A setting ("word_content_host": the base is
// https://<host>/word), refreshed once at start from the image-address page ("word_image_page"),
// whose first "og:description" tag carries the current base. The page (its final address,
// after any redirect) and the base read from it must be https addresses; anything else leaves
// the configured base in place.
// A persistent single instance; a later copy does nothing at all.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class WWWURLLinkPathManager : public ComponentBase {
public:
    static WWWURLLinkPathManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    // Fetches the image-address page and takes the base address from it.
    void GetImageHostingLink();
    // The base address carried by the first "og:description" tag of the page: from the first
    // double quote followed by 'h' to the first 'd' followed by a double quote. None without
    // such a tag, or when its marks are missing or out of order.
    static std::optional<std::string> BaseAddressFromPage(std::string_view page);

    static std::string DefaultBaseAddress();
    // The base address word requests use now: the registered manager's, else the setting's.
    // Empty while no host is set; the first such answer of a run says so in the log, once.
    static std::string CurrentBaseAddress();

    static inline engine::Handle<WWWURLLinkPathManager> m_instatnce;
    std::string m_urlPost;
    std::string m_urlPath;

private:
    bool m_registered = false;
};
