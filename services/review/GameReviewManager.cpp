#include "services/review/GameReviewManager.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void GameReviewManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("GameReviewManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}

void GameReviewManager::AddShowGameResultCount() {
    if (m_nGoToGameReview == 1 || m_nRefuseGoToGameReview == 1) return;
    ++m_nShowGameResultCount;
    Debug::Log("AddShowGameResultCount : " + std::to_string(m_nShowGameResultCount));
}

void GameReviewManager::CheckGameReviewAskWindow() { Debug::Log("CheckGameReviewAskWindow"); }
