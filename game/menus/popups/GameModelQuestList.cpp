/*
 * Builds the quest rows once, under anchors already placed in the popup, then fills them from the
 * current quest table. Rows and quests are matched purely by position, so the rows must exist
 * before the fill runs.
 */
#include "game/menus/popups/GameModelQuestList.h"

#include "data/quests/QuestDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/popups/PopupSupport.h"

using namespace menupopup;

void GameModelQuestList::start() {
    setLabel(m_textTitle, stringOf("STR_QUEST"));
    auto& templates = engine::Runtime::current().templates();
    for (auto& anchor : m_arrayAnchorQuest) {
        engine::SceneObject* parent = anchor.get();
        if (!parent) continue;
        // Built under its anchor, the row keeps its own local placement there.
        engine::SceneObject* row = templates.instantiate(m_goContentQuest, parent);
        if (!row) {
            Debug::LogError("resource file not exist : " + m_goContentQuest);
            break;
        }
        // An unset anchor adds no entry, so later rows move up: with the second of three anchors
        // unset, quest 1 goes to the third anchor's row.
        m_listContentQuest.emplace_back(row->getComponent<ContentQuest>());
    }
    UpdateQuestList();
}

void GameModelQuestList::UpdateQuestList() {
    auto* quests = QuestDataManager::Instance();
    Tbl_Quest* current = quests ? quests->quest() : nullptr;
    if (!current) return;
    const auto& list = current->listQuest();
    // The shorter list decides: five quests on three rows show the first three, and rows beyond
    // the last quest keep their template content.
    for (std::size_t i = 0; i < list.size() && i < m_listContentQuest.size(); ++i) {
        ContentQuest* row = m_listContentQuest[i].get();
        if (!row) continue;
        row->SetInfo(list[i]);
        row->ActiveBackType1(i % 2 == 0);
    }
}

void GameModelQuestList::OnCloseClicked() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
