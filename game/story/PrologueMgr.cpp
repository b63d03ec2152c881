/*
 * Runs the prologue pages as a queue that ShowDialog() empties from the front, with one button for
 * turning pages and another for leaving. Both buttons end in turnPage(), which looks only at the
 * queue, so which one was pressed makes no difference to what happens.
 */
#include "game/story/PrologueMgr.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/app/SceneControlManager.h"
#include "framework/sound/GameSoundManager.h"
#include "game/story/StoryPages.h"

void PrologueMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::prologue;
    for (auto& page : story::pagesOf({"STR_PROLOGUE_1", "STR_PROLOGUE_2", "STR_PROLOGUE_3", "STR_PROLOGUE_4",
                                      "STR_PROLOGUE_5", "STR_PROLOGUE_6", "STR_PROLOGUE_7"}))
        m_listPrologueDialog.push_back(std::move(page));
    m_nMaxPrologueDialogCount = 7;
    ShowDialog();
}

void PrologueMgr::ShowDialog() {
    if (m_listPrologueDialog.empty()) return;
    if (auto* t = m_textDialog.get()) {
        t->setText("");
        t->setText(m_listPrologueDialog.front());
    }
    m_listPrologueDialog.erase(m_listPrologueDialog.begin());
    story::showPageArt(m_imagePage, m_listPageArt, m_nShownPages++);

    // Taken after the erase: of seven pages, the first six leave something queued and show the
    // next button, and the seventh shows the start button.
    const bool pagesLeft = !m_listPrologueDialog.empty();
    const std::string caption = story::stringOf(pagesLeft ? "STR_NEXT" : "STR_START");
    if (auto* t = m_textButtonNext.get()) {
        t->setText(caption);
        // The button is switched only while its label is alive too, since this sits inside the
        // label's check.
        if (auto* b = m_btnNext.get()) b->sceneObject()->setActive(pagesLeft);
    }
    if (auto* t = m_textButtonStart.get()) {
        t->setText(caption);
        if (auto* b = m_btnStart.get()) b->sceneObject()->setActive(!pagesLeft);
    }
}

// An empty queue here means the last page has been shown and this press leaves the scene.
void PrologueMgr::turnPage() {
    if (auto* sound = GameSoundManager::Instance()) sound->PlaySound_ByDefine(GAME_SOUND::button_popup, false);
    if (m_listPrologueDialog.empty()) {
        engine::Runtime::current().scenes().loadScene("StageSection");
        return;
    }
    ShowDialog();
}
