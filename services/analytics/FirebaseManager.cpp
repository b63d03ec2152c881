#include "services/analytics/FirebaseManager.h"

#include <fmt/format.h>

#include "framework/logging/Debug.h"

void FirebaseManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("FirebaseManager is Awake");
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}

void FirebaseManager::send(const std::string& text) { Debug::Log("analytics event: " + text); }

void FirebaseManager::Log_BuyCharacter(const std::string& name) { send("buy character - " + name); }
void FirebaseManager::Log_LevelUpCharacter(const std::string& name, int) { send("levelup character - " + name); }
void FirebaseManager::Log_WatchAd() { send("watch ad"); }
void FirebaseManager::Log_RecieveQuestReward() { send("receive quest reward"); }
void FirebaseManager::Log_ChangeLanguage(const std::string& targetLanguage) {
    send("change language-(" + targetLanguage + ")");
}
void FirebaseManager::Log_PlayStageSection(int stageIndex, int sectionIndex) {
    send(fmt::format("{} stage : {} section", stageIndex + 1, sectionIndex + 1));
}
void FirebaseManager::Log_PlayMywordList() { send("play my word list"); }
void FirebaseManager::Log_ClickSnsFacebook() { send("facebook"); }
void FirebaseManager::Log_ClickSnsTwitter() { send("twitter"); }
void FirebaseManager::Log_ClickSnsInstagram() { send("instagram"); }
void FirebaseManager::Log_ClickGameReview() { send("gamereview clicked"); }
void FirebaseManager::Log_ClickOtherGame() { send("othergame clicked"); }
void FirebaseManager::Log_GotoGameReview() { send("goto gamereview"); }
void FirebaseManager::Log_ShareKakaoLink(const std::string& content) { send("share kakao link-(" + content + ")"); }
void FirebaseManager::Log_ShareTwitterLink(const std::string& content) { send("share twitter-(" + content + ")"); }
void FirebaseManager::Log_BattleAward() { send("BattleAward"); }
void FirebaseManager::Log_Study() { send("StudyContentsUse"); }
void FirebaseManager::Log_WordImage() { send("WordImageUse"); }
