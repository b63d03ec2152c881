#include "game/menus/Custom.h"

#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/CommonEvents.h"
#include "framework/logging/Debug.h"
#include "framework/resources/PrefabLoader.h"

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
    engine::Handle<Custom> self(this);
    const std::size_t count = m_arrayAnchorSection.size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject* anchor = m_arrayAnchorSection[i].get();
        if (!anchor) continue;
        engine::SceneObject* copy = PrefabLoader::load(m_prefabSection, anchor);
        Section* tile = copy ? copy->getComponent<Section>() : nullptr;
        if (!tile) {
            Debug::LogError("Custom : no section tile template " + m_prefabSection);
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
        tile->ApplyInfo(false, 0.0f, 0, static_cast<int>(i), isFinal, m_wordType);
        m_list_section.emplace_back(tile);
    }
    SetStageInfo(0);
}

void Custom::SetStageInfo(int nStageIndex) {
    refreshWordDataStage();
    auto* sections = CustomSectionManager::Instance();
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
    if (dynamic_cast<Event_CommonEventArg*>(e)) SetStageInfo(0);
}

void Custom::OnClick_Section_Main(engine::SceneObject* tile) {
    for (auto& handle : m_list_section)
        if (Section* other = handle.get(); other && other->sceneObject() != tile) other->Convert_Main();
}

void Custom::OnClick_Section_Challenge(engine::SceneObject*) { Debug::Log("OnClick_Section_Challenge"); }

void Custom::OnClick_Section_View(engine::SceneObject*) { Debug::Log("OnClick_Section_View"); }
