/*
 * Fills the result popup after a run, reports the run to the online services and leaves the game
 * scene. start writes the fixed captions; SetInfo then writes the run's numbers, passes them to
 * the marathon box, analytics and game services, and ends by starting the star row. The buttons
 * either share the result or lead through OnClick_OK to EndInGame. Managers and labels are looked
 * up at each use, and a missing one skips only its own step. The kind of game and the stage are
 * read live from QVTableManager, so its challenge fields must still describe the finished game
 * while the popup is open.
 */
#include "game/play/GameResult.h"

#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "framework/logging/Debug.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/play/GameResultStarControl.h"
#include "game/play/MarathonDialog.h"
#include "services/analytics/FirebaseManager.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/PlayGameMgr.h"
#include "services/sharing/KakaoLinkManager.h"
#include "services/sharing/SnsManager.h"

namespace {

// With no string table the key itself comes back, so a label would read STR_GAME_RESULT rather
// than stay blank.
std::string stringOf(const char* key) {
    if (auto* strings = QVTableManager::Instance()) return strings->GetString(key);
    return key;
}

void applyString(engine::Text* label, const char* key) {
    if (label) label->setText(stringOf(key));
}

void playSound(GAME_SOUND sound) {
    if (auto* manager = GameSoundManager::Instance()) manager->PlaySound_ByDefine(sound, false);
}

// A missing table gives false here and in isFinalSection, so the run then counts as a stage game
// that is not a final section.
bool isWordBookGame() {
    auto* table = QVTableManager::Instance();
    return table && table->m_typeChallengeWord == WORD_TYPE::Custom;
}

bool isFinalSection() {
    auto* table = QVTableManager::Instance();
    return table && table->m_isChallengeAllSection;
}

// Counted from 0. Analytics and the GPGSIds lookups take this raw index; only ShareText adds 1 for
// the reader.
int challengeStage() {
    auto* table = QVTableManager::Instance();
    return table ? table->m_nChallengeStageIndex : 0;
}

}  // namespace


void GameResult::start() {
    applyString(m_textTitle.get(), "STR_GAME_RESULT");
    applyString(m_textInfo.get(), "MSG_UPLOAD_RANKING");
    applyString(m_textNowDistance_desc.get(), "STR_RUN_DIST");
    applyString(m_textBestDistance_desc.get(), "STR_BEST_RUN_DIST");
    applyString(m_textBtnBack.get(), "STR_BACK");
    playSound(GAME_SOUND::game_result);
}

void GameResult::SetInfo(float fNowDistance, float fBestDistance, int nRewardStarCount, float _fMarathonRun) {
    // Zero stars or fewer counts as a failed run; a single star is enough for the success sound.
    playSound(nRewardStarCount <= 0 ? GAME_SOUND::game_result_fail : GAME_SOUND::game_result_success);
    // The cast drops the fraction, so 812.9 shows as "812m". The leaderboard gets this same whole
    // number, which keeps the reported score equal to the label.
    const int now = static_cast<int>(fNowDistance);
    if (auto* label = m_textNowDistance.get()) label->setText(std::to_string(now) + "m");
    if (auto* label = m_textBestDistance.get()) label->setText(std::to_string(static_cast<int>(fBestDistance)) + "m");

    if (auto* box = m_goMarathonResult.get()) {
        // A run that credited no marathon metres passes 0, and the box is then hidden and its
        // texts are left untouched.
        const bool show = _fMarathonRun > 0.0f;
        box->setActive(show);
        if (show)
            if (auto* dialog = box->getComponent<MarathonDialog>()) dialog->SetDialog(_fMarathonRun);
    }

    auto* analytics = FirebaseManager::Instance();
    // A word book game is logged on its own and skips the stage branch, so it never reaches the
    // leaderboard or the achievements.
    if (isWordBookGame()) {
        if (analytics) analytics->Log_PlayMywordList();
    } else {
        auto* table = QVTableManager::Instance();
        const int stage = challengeStage();
        if (analytics) analytics->Log_PlayStageSection(stage, table ? table->m_nChallengeSectionIndex : 0);
        // The score goes out for a final section even when no star was earned, while the
        // achievement needs at least one: 500 m with 0 stars reports 500 and unlocks nothing.
        if (isFinalSection())
            if (auto* games = PlayGameMgr::Instance()) {
                games->ReportScore(GPGSIds::GetLeaderboardId_By_Stage(stage), now);
                if (nRewardStarCount > 0) games->UnlockAchievement(GPGSIds::GetAchievementId_By_Stage(stage), 100);
            }
    }

    // PlayReward starts a task and does not wait for it, so SetInfo returns before the first star
    // appears.
    if (auto* stars = m_starControl.get()) {
        Debug::Log("start PlayReward!! nRewardStarCount : " + std::to_string(nRewardStarCount));
        stars->PlayReward(nRewardStarCount);
    }
}

// Only the final section of a stage game asks whether to recommend the game to a friend; any other
// game leaves at once. Both answers end in EndInGame, and Yes shares first.
void GameResult::OnClick_OK() {
    playSound(GAME_SOUND::button_change);
    if (isWordBookGame() || !isFinalSection()) {
        EndInGame();
        return;
    }
    // The callbacks hold a handle instead of this, because they run on a later click. If the popup
    // is gone by then, get() gives null and the click does nothing.
    engine::Handle<GameResult> self(this);
    PushYesNo(
        stringOf("STR_NOTICE"), stringOf("STR_RECOMMEND_FRIEND"),
        [self] {
            if (auto* result = self.get()) {
                result->RecommendToFriend();
                result->EndInGame();
            }
        },
        [self] {
            if (auto* result = self.get()) result->EndInGame();
        });
}

// Returns the new dialog, or null when the template cannot be instantiated. In the null case
// actionNo has already run, so OnClick_OK still reaches EndInGame and the player is not stuck.
engine::SceneObject* GameResult::PushYesNo(const std::string& title, const std::string& desc, Action actionYes,
                                           Action actionNo) {
    engine::SceneObject* dialog = engine::Runtime::current().templates().instantiate(m_goPopupYesNo, sceneObject());
    if (!dialog) {
        Debug::LogError("result popup: no Yes/No dialog template " + m_goPopupYesNo);
        // The user still has to get out of the game scene.
        if (actionNo) actionNo();
        return nullptr;
    }
    if (auto* model = dialog->getComponent<GameModelDialogYesNo>()) {
        if (auto* label = model->txtTitle.get()) label->setText(title);
        if (auto* label = model->txtDesc.get()) label->setText(desc);
        engine::Handle<GameModelDialogYesNo> handle(model);
        // The caller's action runs before the dialog closes itself.
        if (auto* yes = model->btnYes.get()) {
            // An empty action is not added, since calling an empty std::function throws.
            if (actionYes) yes->onClick.add(actionYes);
            yes->onClick.add([handle] {
                if (auto* m = handle.get()) m->OnClickYes();
            });
        }
        if (auto* no = model->btnNo.get()) {
            if (actionNo) no->onClick.add(actionNo);
            no->onClick.add([handle] {
                if (auto* m = handle.get()) m->OnClickNo();
            });
        }
    }
    if (auto* windows = WindowManager::Instance()) windows->AddPopupList(dialog);
    return dialog;
}

// The word book is tested first, so m_isAllStageClear matters only for stage games. Without a
// StageSectionManager the result is "StageSection".
std::string GameResult::NextSceneName() {
    if (isWordBookGame()) return "CustomWord";
    auto* progress = StageSectionManager::Instance();
    return progress && progress->m_isAllStageClear ? "Ending" : "StageSection";
}

void GameResult::EndInGame() { engine::Runtime::current().scenes().loadScene(NextSceneName()); }

std::string GameResult::AnalyticsLanguage() { return QVTableManager::LanguageOrSystemLanguageName(); }

// The distance is read back from the label, so SetInfo must have run for the text to carry this
// game's metres. Without a label it falls back to "0m".
std::string GameResult::ShareText() const {
    std::string distance = m_textNowDistance.get() ? m_textNowDistance.get()->text() : std::string("0m");
    return "Lexidash " + std::to_string(challengeStage() + 1) + "stage " + distance;
}

// Shares through exactly one channel: KakaoTalk when the manager reports it installed, otherwise
// Twitter. The return after the first branch keeps one Yes from opening both.
void GameResult::RecommendToFriend() {
    const std::string language = AnalyticsLanguage();
    auto* analytics = FirebaseManager::Instance();
    auto* messenger = KakaoLinkManager::Instance();
    if (messenger && messenger->m_isKakaoInstalled) {
        messenger->ShareKakao();
        if (analytics) analytics->Log_ShareKakaoLink("final section:" + language);
        return;
    }
    if (auto* sns = SnsManager::Instance()) sns->ShareToTwitter(ShareText(), "en");
    if (analytics) analytics->Log_ShareTwitterLink("final section:" + language);
}

void GameResult::OnClick_Twitter() {
    playSound(GAME_SOUND::button_popup);
    if (auto* sns = SnsManager::Instance()) sns->ShareToTwitter(ShareText(), "en");
    // Counts the click, not a finished post, so it is logged whether or not an SnsManager exists.
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_ClickSnsTwitter();
}

void GameResult::OnClick_Facebook() {
    playSound(GAME_SOUND::button_popup);
    if (auto* sns = SnsManager::Instance())
        sns->PostingFaceBook(stringOf("STR_SHARE_NAME"), stringOf("STR_SHARE_CAPTION"), stringOf("STR_SHARE_DESCRIPTION"));
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_ClickSnsFacebook();
}

void GameResult::OnClick_Instagram() {
    playSound(GAME_SOUND::button_popup);
    if (auto* sns = SnsManager::Instance()) sns->OpenInstagram();
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_ClickSnsInstagram();
}
