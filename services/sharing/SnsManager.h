#pragma once
// Sharing to the social sites and this build's store link. A stand-in until the sharing
// service lands: each share is logged and nothing is opened.

#include <string>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class SnsManager : public ComponentBase {
public:
    static SnsManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    const std::string& gameLink() const { return m_strGameLink; }

    void ShareToTwitter(const std::string& textToDisplay, const std::string& language);
    void PostingFaceBook(const std::string& name, const std::string& caption, const std::string& desc);
    void OpenInstagram();

    static inline engine::Handle<SnsManager> m_instatnce;
    std::string m_strGameLink;
};
