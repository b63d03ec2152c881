#pragma once
// The row of section tiles of the stage screen: one tile per anchor, the last anchor holding
// the stage's final section, filled from the course progress of the shown stage.

#include <memory>
#include <string>
#include <vector>

#include "data/words/Tbl_Word.h"
#include "data/words/WORD_TYPE.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/menus/Section.h"

class Stage : public engine::Component {
public:
    // Makes the tiles, then shows the current stage.
    void start() override;

    void SetStageInfo(int nStageIndex);
    // The current stage of the course progress.
    void ApplyStageInfo();

    void OnClick_Section_Main(engine::SceneObject* tile);
    void OnClick_Section_Challenge(engine::SceneObject* tile);
    void OnClick_Section_View(engine::SceneObject* tile);

    // The first tiles of the first stage never show a lock, whatever their records say.
    static constexpr int kAlwaysOpenFirstStageTiles = 3;

    std::vector<engine::Handle<engine::SceneObject>> m_arrayAnchorSection;
    std::string m_prefabSection;
    std::vector<engine::Handle<Section>> m_list_section;
    std::shared_ptr<Tbl_Word_Data_Stage> m_wordDataStage;
    WORD_TYPE m_wordType = WORD_TYPE::StageSection;

private:
    void refreshWordDataStage(int nStageIndex);
};
