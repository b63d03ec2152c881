/*
 * Plays the ending as a queue of page strings: start() fills the queue and shows the first page,
 * and each press either shows the next one or, once the queue is empty, loads "StageSection".
 * ShowDialog() consumes the page it shows, so an empty queue means the last page is already on
 * screen.
 */
#include "game/story/EndingMgr.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/story/StoryPages.h"

void EndingMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::ending;
    for (auto& page : story::pagesOf({"STR_ENDING_1", "STR_ENDING_2", "STR_ENDING_3", "STR_ENDING_4", "STR_ENDING_5",
                                      "STR_ENDING_6", "STR_ENDING_7", "STR_ENDING_8"}))
        m_listPrologueDialog.push_back(std::move(page));
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::section_bgm, true);
    ShowDialog();
}

void EndingMgr::ShowDialog() {
    if (m_listPrologueDialog.empty()) return;
    if (auto* t = m_textDialog.get()) {
        t->setText("");
        t->setText(m_listPrologueDialog.front());
    }
    // Removed before the caption is chosen, so the test below asks whether pages remain after this
    // one. With eight pages, the eighth call leaves the queue empty and switches the caption.
    m_listPrologueDialog.erase(m_listPrologueDialog.begin());
    story::showPageArt(m_imagePage, m_listPageArt, m_nShownPages++);
    if (auto* t = m_textButton.get()) t->setText(story::stringOf(m_listPrologueDialog.empty() ? "BTN_PREV" : "STR_NEXT"));
}

void EndingMgr::OnClickedNext() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
    if (m_listPrologueDialog.empty()) {
        engine::Runtime::current().scenes().loadScene("StageSection");
        return;
    }
    ShowDialog();
}
