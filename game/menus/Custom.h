#pragma once
// The word book's row of section tiles on "CustomWord": one tile per anchor, the last anchor
// holding the final section (every word of the word book). The first and the final section are
// always usable; the others show their buy face until bought. Redraws on
// TRY_EVENT_UPDATE_CUSTOM_INFO, which a tile raises after a purchase.

#include <memory>
#include <string>
#include <vector>

#include "data/words/Tbl_Word.h"
#include "data/words/WORD_TYPE.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/events/ComponentFramework.h"
#include "game/menus/Section.h"

class EventBase;

class Custom : public ComponentFramework {
public:
    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();

    // Makes the tiles, then applies the records of stage 0.
    void start() override;

    void SetStageInfo(int nStageIndex);
    void Refresh() { SetStageInfo(0); }
    void eventUpdateCustomInfo(EventBase* e);

    void OnClick_Section_Main(engine::SceneObject* tile);
    void OnClick_Section_Challenge(engine::SceneObject* tile);
    void OnClick_Section_View(engine::SceneObject* tile);

    std::vector<engine::Handle<engine::SceneObject>> m_arrayAnchorSection;
    std::string m_prefabSection;
    std::vector<engine::Handle<Section>> m_list_section;
    std::shared_ptr<Tbl_Word_Data_Stage> m_wordDataStage;
    WORD_TYPE m_wordType = WORD_TYPE::Custom;

private:
    void refreshWordDataStage();
};
