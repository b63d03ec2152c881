#include "services/sharing/KakaoLinkManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void KakaoLinkManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("KakaoLinkManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    m_isKakaoDisable = false;
}

void KakaoLinkManager::ShareKakao() { Debug::Log("ShareKakao : request share kakao"); }
