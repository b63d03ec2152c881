/*
 * Turns game actions into events of the analytics service. Each Log method builds a short
 * description and passes it to selectContent or share, which pick the event name and hand over to
 * send. onCreate registers the first copy and starts the dependency check, whose success is
 * reported as a login event. The Log methods keep no state and do not wait for that check.
 */
#include "services/analytics/FirebaseManager.h"

#include <fmt/format.h>

#include "data/courses/SelectLevelManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Analytics.h"
#include "framework/logging/Debug.h"

namespace {

// The description fills both parameters, so a change to a text below changes the item id and the
// content type alike, and reports that group by the old text will see a new entry.
void send(const char* event, const std::string& description) {
    engine::AnalyticsService::shared().logEvent(
        event, {{engine::analytics::kParameterItemId, description}, {engine::analytics::kParameterContentType, description}});
}

}  // namespace

void FirebaseManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("FirebaseManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    // Registered before InitFirebase, so Instance() already answers when the dependency check
    // starts.
    m_instatnce = this;
    InitFirebase();
    Debug::LogWarning("m_instatnce == null");
}

void FirebaseManager::InitFirebase() {
    // The continuation may run on the service's thread: it touches nothing of the game, and
    // the service and the engine log are safe from any thread.
    std::shared_ptr<engine::AnalyticsService> service = engine::AnalyticsService::sharedPtr();
    // The callback holds its own shared pointer, which keeps the service alive until the check has
    // answered, even if the game drops its reference first. It captures no pointer to this manager
    // for the same reason.
    service->checkDependencies([service](engine::analytics::DependencyStatus status) {
        if (status == engine::analytics::DependencyStatus::Available) {
            service->logEvent(engine::analytics::kEventLogin);
            return;
        }
        engine::Log::error(fmt::format("Could not resolve all analytics dependencies: {}",
                                       engine::analytics::statusName(status)));
    });
}

std::string FirebaseManager::LanguagePart() { return QVTableManager::LanguageOrSystemLanguageName(); }

// Begins with the bracket that closes the one opened in Log_PlayStageSection, so the result is
// only half of a pair and makes sense after "(" and the language part. Without a level manager the
// Basic course's tag is used.
std::string FirebaseManager::CourseMarker() {
    SelectLevelManager* level = SelectLevelManager::Instance();
    return std::string(")") + courseOrBasic(level ? level->levelType() : LevelType::Basic).analyticsTag + " ";
}

void FirebaseManager::selectContent(const std::string& description) {
    send(engine::analytics::kEventSelectContent, description);
}
void FirebaseManager::share(const std::string& description) { send(engine::analytics::kEventShare, description); }

void FirebaseManager::Log_BuyCharacter(const std::string& name) { selectContent("buy character - " + name); }
void FirebaseManager::Log_LevelUpCharacter(const std::string& name, int) { selectContent("levelup character - " + name); }
void FirebaseManager::Log_WatchAd() { selectContent("watch ad"); }
void FirebaseManager::Log_RecieveQuestReward() { selectContent("receive quest reward"); }
void FirebaseManager::Log_ChangeLanguage(const std::string& targetLanguage) {
    selectContent("change language-(" + targetLanguage + ")");
}
// Both indices are 0-based and are reported from 1. With language part "en", stageIndex 0 and
// sectionIndex 2, the text is "(en)", the course tag, then " 1 stage : 3 section".
void FirebaseManager::Log_PlayStageSection(int stageIndex, int sectionIndex) {
    selectContent(fmt::format("({}{}{} stage : {} section", LanguagePart(), CourseMarker(), stageIndex + 1, sectionIndex + 1));
}
// Closes its own bracket, since no course marker follows here.
void FirebaseManager::Log_PlayMywordList() { selectContent("(" + LanguagePart() + ") play my word list"); }
// These three go out as share events, whereas the link methods further down are sent as
// select-content events.
void FirebaseManager::Log_ClickSnsFacebook() { share("facebook"); }
void FirebaseManager::Log_ClickSnsTwitter() { share("twitter"); }
void FirebaseManager::Log_ClickSnsInstagram() { share("instagram"); }
void FirebaseManager::Log_ClickGameReview() { selectContent("gamereview clicked"); }
void FirebaseManager::Log_ClickOtherGame() { selectContent("othergame clicked"); }
void FirebaseManager::Log_GotoGameReview() { selectContent("goto gamereview"); }
void FirebaseManager::Log_ShareKakaoLink(const std::string& content) { selectContent("share kakao link-(" + content + ")"); }
void FirebaseManager::Log_ShareTwitterLink(const std::string& content) { selectContent("share twitter-(" + content + ")"); }
void FirebaseManager::Log_BattleAward() { selectContent("BattleAward"); }
void FirebaseManager::Log_Study() { selectContent("StudyContentsUse"); }
void FirebaseManager::Log_WordImage() { selectContent("WordImageUse"); }
