/*
 * Fills the stage popup with a grid of buttons copied from one template. start sets the captions
 * and then calls MakeStageButton, which takes the number of stages from the progress manager, the
 * open state from IsStageOpen and the place from ButtonPosition. Close pops this object off the
 * window manager.
 */
#include "game/menus/GameModelSelectStage.h"

#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/resources/PrefabLoader.h"
#include "game/menus/StageButton.h"

namespace {

constexpr int kButtonsPerRow = 5;
constexpr float kButtonSpacing = 120.0f;
constexpr float kFirstColumnX = -240.0f;
constexpr float kFirstRowY = 200.0f;

}  // namespace

// Integer division gives the row and the remainder the column. Stage 7 is column 2 of row 1, so x
// = 2 * 120 - 240 = 0 and y = 200 - 120 = 80.
glm::vec2 GameModelSelectStage::ButtonPosition(int nStageIndex) {
    return {static_cast<float>(nStageIndex % kButtonsPerRow) * kButtonSpacing + kFirstColumnX,
            kFirstRowY - static_cast<float>(nStageIndex / kButtonsPerRow) * kButtonSpacing};
}

bool GameModelSelectStage::IsStageOpen(int nStageIndex) {
    if (nStageIndex == 0) return true;
    auto* progress = StageSectionManager::Instance();
    // Missing progress or a missing record counts as open; only a record that says locked closes a
    // stage.
    if (!progress) return true;
    auto first = progress->GetSectionData(nStageIndex, 0);
    return !first || !first->isLock;
}

void GameModelSelectStage::start() {
    if (auto* table = QVTableManager::Instance()) {
        if (auto* title = m_textTitle.get()) title->setText(table->GetString("STR_SELECT_STAGE"));
        if (auto* desc = m_textDesc.get()) desc->setText(table->GetString("STR_SELECT_STAGE_DESC"));
    }
    MakeStageButton();
}

void GameModelSelectStage::MakeStageButton() {
    auto* progress = StageSectionManager::Instance();
    engine::SceneObject* holder = m_goParentStageButton.get();
    if (!progress || !holder) return;
    // m_nMaxStageIndex is the last index, not a count, so a value of 0 still makes one button.
    for (int i = 0; i <= progress->m_nMaxStageIndex; ++i) {
        engine::SceneObject* copy = PrefabLoader::load(m_prefabStageButton, holder);
        StageButton* button = copy ? copy->getComponent<StageButton>() : nullptr;
        if (!button) {
            Debug::LogError("GameModelSelectStage : no stage button template " + m_prefabStageButton);
            // A copy without a StageButton is removed again, and the loop ends because the
            // remaining stages use the same template.
            if (copy) copy->destroyImmediate();
            return;
        }
        button->SetButtonInfo(i, IsStageOpen(i));
        if (auto* rt = copy->getComponent<engine::RectTransform>()) rt->anchoredPosition = ButtonPosition(i);
    }
}

void GameModelSelectStage::Close() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
