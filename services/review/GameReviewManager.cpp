/*
 * Decides when to ask for a store review and carries out the answer. AddShowGameResultCount raises
 * a counter, CheckGameReviewAskWindow opens the dialog once IsShowGameReview agrees, and the
 * answer ends in GoToGameReview or RefuseGameReview. Each change to this state is written to the
 * preferences at once, so it carries over to the next start.
 */
#include "services/review/GameReviewManager.h"

#include <string>

#include "data/strings/QVTableManager.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/ShareLinks.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/sharing/SnsManager.h"

namespace {

std::string uiString(const std::string& key) {
    QVTableManager* table = QVTableManager::Instance();
    return table ? table->GetString(key) : key;
}

}  // namespace

void GameReviewManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("GameReviewManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    LoadValue();
}

void GameReviewManager::LoadValue() {
    engine::Runtime& runtime = engine::Runtime::current();
    engine::Preferences& prefs = runtime.prefs();
    m_nGoToGameReview = prefs.getInt(kKeyGoTo, 0);
    m_nShowGameResultCount = prefs.getInt(kKeyResultCount, 0);
    const int storedDay = prefs.getInt(kKeyDay, 0);
    m_nRefuseGoToGameReview = prefs.getInt(kKeyRefuse, 0);
    m_nToday = runtime.wallClock().localNow().day;
    // Only the refusal expires; the counter and the "yes" are kept. A "no" stored under day 5
    // still holds at another start on day 5 and is cleared at a start on day 6.
    if (storedDay != m_nToday) m_nRefuseGoToGameReview = 0;
    // Stores today's day number, which the next load compares against.
    SaveValue();
}

void GameReviewManager::SaveValue() {
    engine::Preferences& prefs = engine::Runtime::current().prefs();
    prefs.setInt(kKeyGoTo, m_nGoToGameReview);
    prefs.setInt(kKeyResultCount, m_nShowGameResultCount);
    prefs.setInt(kKeyDay, m_nToday);
    prefs.setInt(kKeyRefuse, m_nRefuseGoToGameReview);
    prefs.save();
}

void GameReviewManager::AddShowGameResultCount() {
    if (m_nGoToGameReview == 1 || m_nRefuseGoToGameReview == 1) return;
    ++m_nShowGameResultCount;
    SaveValue();
}

bool GameReviewManager::IsShowGameReview() const {
    if (m_nGoToGameReview == 1) {
        Debug::Log("already goto gamereview");
        return false;
    }
    if (m_nRefuseGoToGameReview == 1) {
        Debug::Log("user refuse gamereview");
        return false;
    }
    // With the limit at 14, a count of 14 is not enough and the 15th result makes the prompt due.
    if (m_nShowGameResultCount > kResultsBeforePrompt) return true;
    Debug::Log("show game result count not enough");
    return false;
}

void GameReviewManager::RefuseGameReview() {
    m_nRefuseGoToGameReview = 1;
    // Starting from zero means that 15 new results are needed even after the refusal has expired.
    m_nShowGameResultCount = 0;
    SaveValue();
}

void GameReviewManager::CheckGameReviewAskWindow() {
    if (!IsShowGameReview()) return;
    WindowManager* windows = WindowManager::Instance();
    // Nothing has been changed by this point, so a later check can still ask.
    if (!windows) return;
    // The answers may come after this manager is gone (a test run ending); check it still lives.
    engine::Handle<GameReviewManager> self(this);
    windows->PushYesNo(
        uiString("STR_GAME_REVIEW"), uiString("STR_GAME_REVIEW_MSG"),
        [self] {
            // The "yes" is logged before the manager is looked up, so it is counted even if the
            // manager is gone.
            if (auto* analytics = FirebaseManager::Instance()) analytics->Log_GotoGameReview();
            if (auto* manager = self.get()) manager->GoToGameReview();
        },
        [self] {
            if (auto* manager = self.get()) manager->RefuseGameReview();
        });
}

void GameReviewManager::GoToGameReview() {
    // The "yes" is saved before the link is looked up: with no link to open, the prompt still does
    // not come back.
    m_nGoToGameReview = 1;
    m_nShowGameResultCount = 0;
    SaveValue();
    SnsManager* sns = SnsManager::Instance();
    const std::string link = sns ? sns->gameLink() : std::string();
    if (link.empty()) {
        Debug::LogWarning("no store link to open");
        return;
    }
    engine::openLink(link);
}
