#include "game/menus/Stage.h"

#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/logging/Debug.h"
#include "framework/resources/PrefabLoader.h"

namespace {

int currentStage() {
    auto* progress = StageSectionManager::Instance();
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
    engine::Handle<Stage> self(this);
    const std::size_t count = m_arrayAnchorSection.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject* anchor = m_arrayAnchorSection[i].get();
        if (!anchor) continue;
        engine::SceneObject* copy = PrefabLoader::load(m_prefabSection, anchor);
        Section* tile = copy ? copy->getComponent<Section>() : nullptr;
        if (!tile) {
            Debug::LogError("Stage : no section tile template " + m_prefabSection);
            if (copy) copy->destroyImmediate();
            continue;
        }
        if (auto* rt = copy->getComponent<engine::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
        tile->m_eventOnClick_Main.add([self](engine::SceneObject* o) {
            if (auto* row = self.get()) row->OnClick_Section_Main(o);
        });
        tile->m_eventOnClick_Challenge.add([self](engine::SceneObject* o) {
            if (auto* row = self.get()) row->OnClick_Section_Challenge(o);
        });
        tile->m_eventOnClick_View.add([self](engine::SceneObject* o) {
            if (auto* row = self.get()) row->OnClick_Section_View(o);
        });
        const bool isFinal = i + 1 == count;
        if (isFinal) {
            auto* table = QVTableManager::Instance();
            tile->SetMainText(table ? table->GetString("STR_FINAL") : "STR_FINAL");
        } else {
            tile->SetMainText(std::to_string(i + 1));
        }
        tile->ApplyInfo(false, 0.0f, stage, static_cast<int>(i), isFinal, m_wordType);
        m_list_section.emplace_back(tile);
    }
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
        const bool shownLocked = data->isLock && (nStageIndex != 0 || p >= kAlwaysOpenFirstStageTiles);
        tile->ApplyInfo(shownLocked, data->fBestDistance, nStageIndex, tile->GetSectionIndex(), tile->IsAllSection(),
                        m_wordType);
        tile->SetStarInfo(data->nStarCount);
    }
}

void Stage::ApplyStageInfo() { SetStageInfo(currentStage()); }

void Stage::OnClick_Section_Main(engine::SceneObject* tile) {
    for (auto& handle : m_list_section)
        if (Section* other = handle.get(); other && other->sceneObject() != tile) other->Convert_Main();
}

void Stage::OnClick_Section_Challenge(engine::SceneObject*) { Debug::Log("OnClick_Section_Challenge"); }

void Stage::OnClick_Section_View(engine::SceneObject*) { Debug::Log("OnClick_Section_View"); }
