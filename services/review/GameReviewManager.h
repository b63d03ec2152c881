#pragma once
// The store-review prompt: counts game results, asks once the 15th is counted, remembers a
// "no" until a start on another day of the month and a "yes" for good, and opens this build's
// store page. The four values are mirrored by preference keys.

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class GameReviewManager : public ComponentBase {
public:
    static constexpr int kResultsBeforePrompt = 14;  // due when the count is above this
    static constexpr const char* kKeyGoTo = "game_review_goto";
    static constexpr const char* kKeyResultCount = "game_review_show_resultcount";
    static constexpr const char* kKeyDay = "game_review_day";
    static constexpr const char* kKeyRefuse = "game_review_refuse";

    static GameReviewManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    // One more result seen, unless the user has already reviewed or refused.
    void AddShowGameResultCount();
    // Asks (Yes/No dialog) when the prompt is due.
    void CheckGameReviewAskWindow();
    // Opens the store page; no prompt or counting afterwards.
    void GoToGameReview();
    bool IsShowGameReview() const;
    void RefuseGameReview();
    void LoadValue();
    void SaveValue();

    static inline engine::Handle<GameReviewManager> m_instatnce;
    int m_nGoToGameReview = 0;
    int m_nShowGameResultCount = 0;
    int m_nToday = 0;
    int m_nRefuseGoToGameReview = 0;
};
