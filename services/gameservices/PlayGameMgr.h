#pragma once
// The game-services manager (sign-in, leaderboards, achievements); a persistent single instance
// the loading scene copies from its template, the last manager it creates.

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class PlayGameMgr : public ComponentBase {
public:
    static PlayGameMgr* Instance() { return m_instatnce.get(); }
    void onCreate() override;
    // The one-time initialisation, which the game-services platform fills in.
    engine::Task Initialize();

    // Score and achievement reports; logged only until the game-services platform lands.
    void ReportScore(const std::string& leaderboardId, int score);
    // Reports full progress when `score` is 100 or more; below that nothing is reported.
    void UnlockAchievement(const std::string& achievementId, int score);

    static inline engine::Handle<PlayGameMgr> m_instatnce;

    // Sign-in and the platform's screens; logged only until the game-services platform lands,
    // and a sign-in always succeeds so that no failure notice opens at every start.
    void SignIn();
    void ShowLeaderboardUI(const std::string& leaderboardId);
    // The stage screen's one automatic sign-in of the run.
    bool isOneTimeSign = false;
};
