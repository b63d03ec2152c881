/*
 * Sets the screen up in start: it records the current scene, fills the captions, starts the music
 * and asks for the review check. Each manager is looked up and tested separately, so a missing one
 * skips just its own step. onCreate publishes the object that Instance() returns.
 */
#include "game/menus/CustomControlMgr.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/sound/GameSoundManager.h"
#include "services/review/GameReviewManager.h"

void CustomControlMgr::onCreate() { m_instatnce = this; }

void CustomControlMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::custom;
    // Without the string table the labels keep whatever text they already had.
    if (auto* table = QVTableManager::Instance()) {
        if (auto* t = textTitle.get()) t->setText(table->GetString("MSG_TITLE_CUSTOM"));
        if (auto* t = textPrev.get()) t->setText(table->GetString("BTN_PREV"));
        for (const auto& [label, key] : m_extraCaptions)
            if (auto* t = label.get()) t->setText(table->GetString(key));
    }
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    if (auto* review = GameReviewManager::Instance()) review->CheckGameReviewAskWindow();
}

void CustomControlMgr::OnPrevButtonClicked() {
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(GAME_SOUND::button, false);
    engine::Runtime::current().scenes().loadScene("StageSection");
}
