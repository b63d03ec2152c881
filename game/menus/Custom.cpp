/*
 * Draws saved progress onto a row of section tiles that can be bought. start makes the tiles once;
 * later redraws, direct or through the update event, go through SetStageInfo, which reads the
 * records again and applies them to the same tiles. A tile's place in m_list_section decides
 * whether it can be sold, so the order of that list matters.
 */
#include "game/menus/Custom.h"

#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "framework/events/CommonEvents.h"
#include "framework/logging/Debug.h"
#include "game/menus/layouts/MenuBar.h"

const HandlerTable& Custom::handlerTable() {
    static const HandlerTable table{
        "Custom",
        {
            handlerMethod<&Custom::eventUpdateCustomInfo>(
                "eventUpdateCustomInfo", {EventHandlerAttribute(GAME_EVENT::TRY_EVENT_UPDATE_CUSTOM_INFO, 0)}),
        }};
    return table;
}

void Custom::refreshWordDataStage() {
    auto* table = QVTableManager::Instance();
    m_wordDataStage = table ? table->GetTblWordDataStage_Custom() : nullptr;
}

void Custom::start() {
    refreshWordDataStage();
    auto tiles = menulayout::placeSectionTiles(this, "Custom", 0);
    m_list_section.insert(m_list_section.end(), tiles.begin(), tiles.end());
    SetStageInfo(0);
}

void Custom::SetStageInfo(int nStageIndex) {
    refreshWordDataStage();
    auto* sections = CustomSectionManager::Instance();
    // The empty test keeps size() - 1 from wrapping round. With 11 tiles last is 10, so tiles 0
    // and 10 are always usable.
    const std::size_t last = m_list_section.empty() ? 0 : m_list_section.size() - 1;
    for (std::size_t p = 0; p < m_list_section.size(); ++p) {
        Section* tile = m_list_section[p].get();
        if (!tile) continue;
        const bool alwaysUsable = p == 0 || p == last;
        auto data = sections ? sections->GetSectionData(nStageIndex, tile->GetSectionIndex()) : nullptr;
        if (!data) {
            if (!alwaysUsable) tile->Convert_Buy();
            continue;
        }
        // ApplyInfo hides the buy face, so it must run before Convert_Buy; it also turns a tile
        // back after a purchase.
        tile->ApplyInfo(false, data->fBestDistance, nStageIndex, tile->GetSectionIndex(), tile->IsAllSection(),
                        m_wordType);
        // The first and the final section are never sold; the mark reaches the file with the
        // next save of the progress.
        if (alwaysUsable) data->isBuy = true;
        else if (!data->isBuy) tile->Convert_Buy();
        tile->SetStarInfo(data->nStarCount);
    }
}

void Custom::eventUpdateCustomInfo(EventBase* e) {
    Debug::Log("receive GAME_EVENT.TRY_EVENT_UPDATE_CUSTOM_INFO");
    // A null event or one of another type casts to null and redraws nothing.
    if (dynamic_cast<Event_CommonEventArg*>(e)) SetStageInfo(0);
}

void Custom::OnClick_Section_Main(engine::SceneObject* tile) {
    // Tiles showing their buy face ignore Convert_Main, so this only folds away other tiles' menu
    // faces.
    for (auto& handle : m_list_section)
        if (Section* other = handle.get(); other && other->sceneObject() != tile) other->Convert_Main();
}

void Custom::OnClick_Section_Challenge(engine::SceneObject*) { Debug::Log("OnClick_Section_Challenge"); }

void Custom::OnClick_Section_View(engine::SceneObject*) { Debug::Log("OnClick_Section_View"); }
