#pragma once
// The analytics events of the game. Until the analytics service lands, every event is only
// logged, so callers can already send them.

#include <string>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class FirebaseManager : public ComponentBase {
public:
    static FirebaseManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    void Log_BuyCharacter(const std::string& name);
    void Log_LevelUpCharacter(const std::string& name, int level);
    void Log_WatchAd();
    void Log_RecieveQuestReward();
    void Log_ChangeLanguage(const std::string& targetLanguage);
    void Log_PlayStageSection(int stageIndex, int sectionIndex);
    void Log_PlayMywordList();
    void Log_ClickSnsFacebook();
    void Log_ClickSnsTwitter();
    void Log_ClickSnsInstagram();
    void Log_ClickGameReview();
    void Log_ClickOtherGame();
    void Log_GotoGameReview();
    void Log_ShareKakaoLink(const std::string& content);
    void Log_ShareTwitterLink(const std::string& content);
    void Log_BattleAward();
    void Log_Study();
    void Log_WordImage();

    static inline engine::Handle<FirebaseManager> m_instatnce;

private:
    void send(const std::string& text);
};
