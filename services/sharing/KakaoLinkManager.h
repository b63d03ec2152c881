#pragma once
// The messenger's share plug-in. A stand-in until the plug-in bridge lands: the messenger is
// reported as not installed, and a share request is only logged.

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class KakaoLinkManager : public ComponentBase {
public:
    static KakaoLinkManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    bool isKakaoInstalled() const { return m_isKakaoInstalled; }
    void ShareKakao();

    static inline engine::Handle<KakaoLinkManager> m_instatnce;
    bool m_isKakaoInstalled = false;
    bool m_isKakaoDisable = true;
};
