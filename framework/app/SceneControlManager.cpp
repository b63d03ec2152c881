/*
 * Makes the first live component the shared instance and carries its object across scene loads; a
 * later one changes nothing.
 */
#include "framework/app/SceneControlManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void SceneControlManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("SceneControlManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}
