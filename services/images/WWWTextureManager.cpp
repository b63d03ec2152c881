#include "services/images/WWWTextureManager.h"

#include "framework/logging/Debug.h"

void WWWTextureManager::onCreate() {
    if (m_instatnce.get()) return;
    m_instatnce = this;
    sceneObject()->dontDestroyOnLoad();
}

void WWWTextureManager::ApplyImage(const std::string& word, engine::Image*, engine::Image*, engine::SceneObject*) {
    Debug::Log("ApplyImage no picture yet : " + word);
}
