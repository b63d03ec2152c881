/*
 * Draws one stage's records onto a row of section tiles. start makes the tiles for the current
 * stage; after that SetStageInfo reuses the same tiles for whichever stage it is given, and
 * ApplyStageInfo redraws the stage that the progress manager holds as current. Because tiles are
 * reused, each pass must overwrite what the previous stage left on them.
 */
#include "game/menus/Stage.h"

#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "framework/logging/Debug.h"
#include "game/menus/layouts/MenuBar.h"

namespace {

int currentStage() {
    auto* progress = StageSectionManager::Instance();
    // Without progress the screen falls back to the first stage.
    return progress ? progress->m_nNowStageIndex : 0;
}

}  // namespace

void Stage::refreshWordDataStage(int nStageIndex) {
    auto* table = QVTableManager::Instance();
    m_wordDataStage = table ? table->GetTblWordDataStage(nStageIndex) : nullptr;
}

void Stage::start() {
    const int stage = currentStage();
    refreshWordDataStage(stage);
    // The tiles must be in the list before SetStageInfo runs, as it only fills tiles found there.
    auto tiles = menulayout::placeSectionTiles(this, "Stage", stage);
    m_list_section.insert(m_list_section.end(), tiles.begin(), tiles.end());
    SetStageInfo(stage);
}

void Stage::SetStageInfo(int nStageIndex) {
    refreshWordDataStage(nStageIndex);
    auto* progress = StageSectionManager::Instance();
    for (std::size_t p = 0; p < m_list_section.size(); ++p) {
        Section* tile = m_list_section[p].get();
        if (!tile) continue;
        auto data = progress ? progress->GetSectionData(nStageIndex, tile->GetSectionIndex()) : nullptr;
        if (!data) {
            // Back to the start state of this stage, so the tile never keeps the indices and
            // the lock of the stage shown before.
            tile->ApplyInfo(false, 0.0f, nStageIndex, tile->GetSectionIndex(), tile->IsAllSection(), m_wordType);
            tile->SetStarInfo(0);
            continue;
        }
        // On stage 0 the tiles at positions below kAlwaysOpenFirstStageTiles show as open even if
        // their record is locked; on other stages the record decides. This changes only the
        // display, not the record.
        const bool shownLocked = data->isLock && (nStageIndex != 0 || p >= kAlwaysOpenFirstStageTiles);
        tile->ApplyInfo(shownLocked, data->fBestDistance, nStageIndex, tile->GetSectionIndex(), tile->IsAllSection(),
                        m_wordType);
        tile->SetStarInfo(data->nStarCount);
    }
}

void Stage::ApplyStageInfo() { SetStageInfo(currentStage()); }

void Stage::OnClick_Section_Main(engine::SceneObject* tile) {
    // The clicked tile is left out, so at most its own menu face stays open.
    for (auto& handle : m_list_section)
        if (Section* other = handle.get(); other && other->sceneObject() != tile) other->Convert_Main();
}

void Stage::OnClick_Section_Challenge(engine::SceneObject*) { Debug::Log("OnClick_Section_Challenge"); }

void Stage::OnClick_Section_View(engine::SceneObject*) { Debug::Log("OnClick_Section_View"); }
