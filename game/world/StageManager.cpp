#include "game/world/StageManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void StageManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("StageManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}
