#pragma once
// The game's usage events, one method per thing worth counting. Each is one of the analytics
// service's standard events whose description goes into both its item-id and its content-type
// parameter. A persistent single instance; later copies do nothing.

#include <string>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

class FirebaseManager : public ComponentBase {
public:
    static FirebaseManager* Instance() { return m_instatnce.get(); }
    void onCreate() override;

    // The service's dependency check; reports a login event once it is usable.
    void InitFirebase();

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

    // The language part of some descriptions: the chosen content-language code, or the name of
    // the device's system language while none has been chosen.
    static std::string LanguagePart();
    // The course marker of a course game's description.
    static std::string CourseMarker();

    static inline engine::Handle<FirebaseManager> m_instatnce;

private:
    static void selectContent(const std::string& description);
    static void share(const std::string& description);
};
