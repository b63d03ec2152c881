/*
 * Fills one stage button and handles its click, which stores the picked stage in
 * StageSectionManager and has StageControlMgr redraw the screen from there.
 */
#include "game/menus/StageButton.h"

#include "data/progress/StageSectionManager.h"
#include "game/menus/GameModelSelectStage.h"
#include "game/menus/StageControlMgr.h"

void StageButton::SetButtonInfo(int nStageIndex, bool isActive) {
    m_nStageIndex = nStageIndex;
    if (auto* label = m_textStage.get()) label->setText(std::to_string(nStageIndex + 1));
    if (auto* open = m_goActive.get()) open->setActive(isActive);
    if (auto* locked = m_goDeActive.get()) locked->setActive(!isActive);
}

void StageButton::OnClicked() {
    auto* progress = StageSectionManager::Instance();
    if (progress && progress->m_nNowStageIndex != m_nStageIndex) {
        // The index is stored before ApplyStage(), because the redraw reads it back from the
        // progress.
        progress->m_nNowStageIndex = m_nStageIndex;
        progress->SaveNowStageIndex();
        if (auto* screen = StageControlMgr::Instance()) screen->ApplyStage();
    }
    if (auto* popup = GameModelSelectStage::Instance()) popup->Close();
}
