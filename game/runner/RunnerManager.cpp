#include "game/runner/RunnerManager.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void RunnerManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("RunnerManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}
