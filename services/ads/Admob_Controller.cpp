#include "services/ads/Admob_Controller.h"

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void Admob_Controller::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("Admob_Controller is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    startTask(Initialize());
    Debug::LogWarning("m_instatnce == null");
}

engine::Task Admob_Controller::Initialize() {
    co_await engine::nextFrame();
}
