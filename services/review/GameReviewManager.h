#pragma once
// Counts the game results shown, toward the review prompt. A stand-in until the review prompt
// lands: it counts in memory and logs; nothing is stored and nothing is asked.

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class GameReviewManager : public ComponentBase {
public:
    static GameReviewManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    // One more result seen, unless the user has already reviewed or refused for good.
    void AddShowGameResultCount();

    static inline engine::Handle<GameReviewManager> m_instatnce;
    int m_nGoToGameReview = 0;
    int m_nShowGameResultCount = 0;
    int m_nGameReviewDay = 0;
    int m_nRefuseGoToGameReview = 0;

    // The review prompt when it is due; a stand-in that logs and asks nothing.
    void CheckGameReviewAskWindow();
};
