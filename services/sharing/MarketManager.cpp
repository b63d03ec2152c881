/*
 * Registers the first copy as the shared instance and keeps its object across scene loads.
 */
#include "services/sharing/MarketManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void MarketManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("MarketManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}
