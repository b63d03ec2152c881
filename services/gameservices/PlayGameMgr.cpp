#include "services/gameservices/PlayGameMgr.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void PlayGameMgr::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("PlayGameMgr is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    startTask(Initialize());
    Debug::LogWarning("m_instatnce == null");
}

engine::Task PlayGameMgr::Initialize() {
    co_await engine::nextFrame();
}
