/*
 * Runs the stage screen: start() sets up captions, sign-in, music and a pending notice, and the
 * click handlers then load a scene, push a popup or move the current stage. The current stage
 * lives in StageSectionManager as m_nNowStageIndex, not here, so a handler changes and saves it
 * there first and the redraw reads it back. That redraw goes through afterStageChange() and
 * ApplyStage(), which updates the row of tiles and then the caption and arrows. An absent manager
 * or label drops its own step and leaves the others working.
 */
#include "game/menus/StageControlMgr.h"

#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/PopupComponents.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/PlayGameMgr.h"
#include "services/review/GameReviewManager.h"

namespace {

// Falls back to the key itself when there is no string table, so a notice then shows its keys.
std::string uiString(const std::string& key) {
    if (auto* table = QVTableManager::Instance()) return table->GetString(key);
    return key;
}

void playSound(GAME_SOUND sound) {
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(sound, false);
}

void loadScene(const char* name) { engine::Runtime::current().scenes().loadScene(name); }

void pushPopup(WindowManager::POPUP id) {
    if (auto* windows = WindowManager::Instance()) windows->Push(id, false);
}

void notice(const std::string& key) {
    if (auto* windows = WindowManager::Instance()) windows->PushOk(uiString("STR_NOTICE"), uiString(key), [] {});
}

}  // namespace

void StageControlMgr::onCreate() { m_instatnce = this; }

void StageControlMgr::start() {
    // UISystemButton compares m_nowScene with its target, so this keeps the menu bar from loading
    // this screen over itself.
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::stagesection;

    if (auto* table = QVTableManager::Instance()) {
        table->ClearAllStringControl();
        const std::pair<engine::Handle<engine::Text>*, const char*> captions[] = {
            {&textTitle, "MSG_TITLE"},
            {&textShop, "BTN_SHOP"},
            {&textUpgrade, "BTN_UPGRADE"},
            {&textCustom, "BTN_CUSTOM"},
            {&textGameExplain, "STR_GAME_EXPLAIN"},
        };
        for (const auto& [label, key] : captions)
            if (auto* text = label->get()) table->ApplyString(text, key, true);
        for (const auto& [label, key] : m_extraCaptions)
            if (auto* text = label.get()) table->ApplyString(text, key, true);
    }

    ApplyStageInfo();

    if (auto* games = PlayGameMgr::Instance(); games && !games->isOneTimeSign) {
        games->SignIn();
        // The flag sits on PlayGameMgr, not on this controller, so a return to the screen does not
        // sign in again. It is set whatever SignIn() brings, so a failed attempt is not repeated
        // here.
        games->isOneTimeSign = true;
    }

    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);

    if (auto* progress = StageSectionManager::Instance(); progress && progress->m_isOpenNextChallenge) {
        // Cleared along with the notice, so one newly opened section is announced once.
        progress->m_isOpenNextChallenge = false;
        notice("STR_NOTICE_OPEN_NEXT_CHALLENGE");
    }

    if (auto* review = GameReviewManager::Instance()) review->CheckGameReviewAskWindow();
}

// Index 2 with a maximum of 4 gives "3 stage" and both arrows; index 0 hides the previous arrow,
// index 4 the next one. Without progress both numbers are 0, so the caption is "1 stage" and
// neither arrow shows.
void StageControlMgr::ApplyStageInfo() {
    auto* progress = StageSectionManager::Instance();
    const int now = progress ? progress->m_nNowStageIndex : 0;
    const int max = progress ? progress->m_nMaxStageIndex : 0;
    if (auto* label = textStage.get()) {
        label->setText(std::to_string(now + 1) + " stage");
        // The first pass adds the PopupEase; m_stageEase keeps it, so later passes replay it
        // instead of adding a second one.
        if (auto* ease = m_stageEase.get()) {
            ease->Action();
        } else if (auto* added = label->sceneObject()->addComponent<PopupEase>()) {
            // Plays once when it starts.
            m_stageEase = added;
        }
    }
    if (auto* prev = m_btnPrevStage.get()) prev->setActive(now > 0);
    if (auto* next = m_btnNextStage.get()) next->setActive(now < max);
}

void StageControlMgr::ApplyStage() {
    if (auto* stage = m_stage.get()) stage->ApplyStageInfo();
    ApplyStageInfo();
}

// Call it after the new index is stored. Without a tile row the whole scene is loaded again, and
// its start() draws from the stored index.
void StageControlMgr::afterStageChange() {
    if (m_stage.get())
        ApplyStage();
    else
        loadScene("StageSection");
}

void StageControlMgr::OnCustomButtonClicked() {
    playSound(GAME_SOUND::button_change);
    loadScene("CustomWord");
}

void StageControlMgr::OnShopButtonClicked() {
    playSound(GAME_SOUND::button_change);
    loadScene("Shop");
}

void StageControlMgr::OnStickerButtonClicked() {
    playSound(GAME_SOUND::button_change);
    loadScene("Sticker");
}

void StageControlMgr::OnUpgradeButtonClicked() {
    playSound(GAME_SOUND::button_change);
    loadScene("Upgrade");
}

void StageControlMgr::OnOptionClicked() {
    playSound(GAME_SOUND::button_popup);
    pushPopup(WindowManager::POPUP::DIALOG_GAME_OPTION);
}

void StageControlMgr::OnQuestClicked() {
    playSound(GAME_SOUND::button_popup);
    pushPopup(WindowManager::POPUP::DIALOG_QUEST_LIST);
}

void StageControlMgr::OnStageClicked() {
    playSound(GAME_SOUND::button_popup);
    pushPopup(WindowManager::POPUP::DIALOG_SELECT_STAGE);
}

void StageControlMgr::OnViewBoardClicked() {
    playSound(GAME_SOUND::button_popup);
    if (auto* games = PlayGameMgr::Instance()) games->ShowLeaderboardUI(GPGSIds::GetLeaderboardId_StarRanking());
}

void StageControlMgr::OnPrevStageClicked() {
    playSound(GAME_SOUND::button_next);
    auto* progress = StageSectionManager::Instance();
    if (!progress || progress->m_nNowStageIndex <= 0) return;
    progress->m_nNowStageIndex -= 1;
    progress->SaveNowStageIndex();
    afterStageChange();
}

void StageControlMgr::OnNextStageClicked() {
    playSound(GAME_SOUND::button_next);
    auto* progress = StageSectionManager::Instance();
    if (!progress || progress->m_nNowStageIndex >= progress->m_nMaxStageIndex) return;
    const int next = progress->m_nNowStageIndex + 1;
    // Section 0 stands for the whole next stage. The test is needed here because the next arrow is
    // shown by the maximum alone, whatever the lock says.
    auto first = progress->GetSectionData(next, 0);
    // A stage without progress records cannot be played into yet, so it counts as locked.
    if (!first || first->isLock) {
        notice("STR_STAGE_LOCK");
        return;
    }
    progress->m_nNowStageIndex = next;
    progress->SaveNowStageIndex();
    afterStageChange();
}
