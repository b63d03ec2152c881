#include "services/sharing/SnsManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void SnsManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("SnsManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}

void SnsManager::ShareToTwitter(const std::string& textToDisplay, const std::string& language) {
    Debug::Log("ShareToTwitter : " + textToDisplay + " (" + language + ")");
}

void SnsManager::PostingFaceBook(const std::string& name, const std::string& caption, const std::string& desc) {
    Debug::Log("PostingFaceBook : " + name + " / " + caption + " / " + desc);
}

void SnsManager::OpenInstagram() { Debug::Log("OpenInstagram"); }
