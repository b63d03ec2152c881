/*
 * Signs in to the game-services platform and runs the work that hangs on it: sending the star
 * total after SignIn, and opening the list popup of achievements or leaderboards. These paths
 * share withSignIn, which runs its continuation after a success and shows the failure notice
 * otherwise. Both lists are turned into text lines first, then go through openBoard, which pushes
 * the popup and hands it the lines. ReportScore and UnlockAchievement go straight to the platform,
 * without a sign-in check here.
 */
#include "services/gameservices/PlayGameMgr.h"

#include <fmt/format.h>

#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/GameServices.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/GameServicesBoard.h"
#include "services/gameservices/layouts/GameServicesPopup.h"

namespace {

std::string uiString(const std::string& key) {
    QVTableManager* table = QVTableManager::Instance();
    return table ? table->GetString(key) : key;
}

void openBoard(const std::string& titleKey, const std::vector<std::string>& lines) {
    WindowManager* windows = WindowManager::Instance();
    if (!windows) return;
    // Registered before Push, which is given only the template's path. Repeating it is harmless,
    // since a path already present is skipped.
    registerGameServicesTemplates(engine::Runtime::current().templates());
    engine::SceneObject* popup = windows->Push(GameServicesBoard::kTemplatePath);
    if (!popup) return;
    if (auto* board = popup->getComponent<GameServicesBoard>()) board->SetList(uiString(titleKey), lines);
}

}  // namespace

void PlayGameMgr::onCreate() {
    // A second copy stops here, so it neither takes over m_instatnce nor starts the set-up task
    // again.
    if (m_instatnce.get()) return;
    Debug::LogWarning("PlayGameMgr is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    startTask(Initialize());
    Debug::LogWarning("m_instatnce == null");
}

engine::Task PlayGameMgr::Initialize() {
    OneTimeInit();
    co_await engine::nextFrame();
}

void PlayGameMgr::OneTimeInit() {
    // Making the run's platform here sets it up before the first sign-in.
    engine::GameServicesPlatform::shared();
    registerGameServicesTemplates(engine::Runtime::current().templates());
}

void PlayGameMgr::Playgame_Init() { startTask(Initialize()); }

void PlayGameMgr::withSignIn(std::function<void(PlayGameMgr&)> then) {
    engine::Handle<PlayGameMgr> self(this);
    // The continuation is moved into the completion, because this method may have returned by the
    // time the answer comes. If the manager is gone by then, neither the continuation nor the
    // failure notice runs.
    engine::GameServicesPlatform::shared().authenticate([self, then = std::move(then)](bool success) {
        PlayGameMgr* manager = self.get();
        if (!manager) return;
        if (!success) return manager->SignResultFail();
        then(*manager);
    });
}

void PlayGameMgr::SignIn() {
    Debug::Log("SignIn");
    withSignIn([](PlayGameMgr& manager) {
        // Cleared after a successful SignIn only; a sign-in started by one of the Show methods has
        // another continuation and leaves the flag alone.
        manager.isFirstSign = false;
        StageSectionManager* progress = StageSectionManager::Instance();
        const int stars = progress ? progress->GetAllStarCount() : 0;
        // A missing progress manager counts as 0 stars, and 0 is not sent, so a player without
        // stars gets no score from here.
        if (stars > 0) manager.ReportScore(GPGSIds::GetLeaderboardId_StarRanking(), stars);
    });
}

void PlayGameMgr::SignOut() { engine::GameServicesPlatform::shared().signOut(); }

void PlayGameMgr::SignResultFail() {
    Debug::LogWarning("game services sign-in failed");
    if (WindowManager* windows = WindowManager::Instance()) windows->PushOk("fail", "google play sign fail!!", [] {});
}

void PlayGameMgr::ReportScore(const std::string& leaderboardId, int score) {
    Debug::Log("ReportScore : " + leaderboardId + " " + std::to_string(score));
    engine::GameServicesPlatform::shared().reportScore(leaderboardId, static_cast<std::int64_t>(score), {});
}

void PlayGameMgr::UnlockAchievement(const std::string& achievementId, int score) {
    // The score only decides whether to report, and is not itself sent: 99 sends nothing, while
    // 100 and 250 both send 100.0.
    if (score < 100) return;
    Debug::Log("UnlockAchievement : " + achievementId + " 100");
    engine::GameServicesPlatform::shared().reportProgress(achievementId, 100.0);
}

void PlayGameMgr::ShowAchievementUI() {
    Debug::Log("ShowAchievementUI");
    // When already signed in, the popup opens within this call; otherwise it opens from the
    // sign-in completion.
    if (engine::GameServicesPlatform::shared().isAuthenticated()) return openAchievements();
    withSignIn([](PlayGameMgr& manager) { manager.openAchievements(); });
}

void PlayGameMgr::ShowLeaderboardUI(const std::string& leaderboardId) {
    Debug::Log("ShowLeaderboardUI : " + leaderboardId);
    // The screen lists every board, whichever one the caller names.
    if (engine::GameServicesPlatform::shared().isAuthenticated()) return openLeaderboards();
    withSignIn([](PlayGameMgr& manager) { manager.openLeaderboards(); });
}

void PlayGameMgr::openAchievements() {
    std::vector<std::string> lines;
    // Progress is rounded to whole percent, so 62.6 reads "63%". With no entries the lines stay
    // empty and the board shows its own empty text.
    for (const auto& [id, progress] : engine::GameServicesPlatform::shared().achievements())
        lines.push_back(fmt::format("{}  {:.0f}%", id, progress));
    openBoard("STR_ACHIEVEMENT_LIST", lines);
}

void PlayGameMgr::openLeaderboards() {
    std::vector<std::string> lines;
    for (const auto& [id, score] : engine::GameServicesPlatform::shared().leaderboards())
        lines.push_back(fmt::format("{}  {}", id, score));
    openBoard("STR_LEADERBOARD_LIST", lines);
}
