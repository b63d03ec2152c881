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

void PlayGameMgr::ReportScore(const std::string& leaderboardId, int score) {
    Debug::Log("ReportScore : " + leaderboardId + " " + std::to_string(static_cast<long long>(score)));
}

void PlayGameMgr::UnlockAchievement(const std::string& achievementId, int score) {
    if (score < 100) return;
    Debug::Log("UnlockAchievement : " + achievementId + " 100");
}

void PlayGameMgr::SignIn() { Debug::Log("SignIn"); }

void PlayGameMgr::ShowLeaderboardUI(const std::string& leaderboardId) { Debug::Log("ShowLeaderboardUI : " + leaderboardId); }
