#pragma once
// The quest list popup: the current daily quests, one row per anchor, filled once at start.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/events/ComponentFramework.h"
#include "game/menus/popups/ContentQuest.h"

class GameModelQuestList : public ComponentFramework {
public:
    void start() override;

    void UpdateQuestList();
    void OnCloseClicked();

    engine::Handle<engine::Text> m_textTitle;
    std::vector<engine::Handle<engine::SceneObject>> m_arrayAnchorQuest;
    // The row template's resource path.
    std::string m_goContentQuest;
    std::vector<engine::Handle<ContentQuest>> m_listContentQuest;
};
