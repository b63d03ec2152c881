#pragma once
// The game-services manager: the run's sign-in, leaderboard scores, achievement progress, and
// the boards' list popup. A persistent single instance the loading scene copies from its
// template, the last manager it creates. It talks to engine::GameServicesPlatform; the
// completions it gets back arrive on the main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class PlayGameMgr : public ComponentBase {
public:
    static PlayGameMgr* Instance() { return m_instatnce.get(); }
    void onCreate() override;
    // The set-up task: set-up at once, then one frame.
    engine::Task Initialize();
    void OneTimeInit();
    void Playgame_Init();

    void SignIn();
    void SignOut();
    // The sign-in failure notice.
    void SignResultFail();
    void ReportScore(const std::string& leaderboardId, int score);
    // Reports full progress when `score` is 100 or more; below that nothing is reported.
    void UnlockAchievement(const std::string& achievementId, int score);
    // The platform's screens (a popup listing what is kept); signs in first when needed.
    void ShowAchievementUI();
    void ShowLeaderboardUI(const std::string& leaderboardId);

    bool firstSign() const { return isFirstSign; }
    bool oneTimeSign() const { return isOneTimeSign; }

    static inline engine::Handle<PlayGameMgr> m_instatnce;
    bool isFirstSign = true;
    // The stage screen's one automatic sign-in of the run.
    bool isOneTimeSign = false;

private:
    void withSignIn(std::function<void(PlayGameMgr&)> then);
    void openAchievements();
    void openLeaderboards();
};
