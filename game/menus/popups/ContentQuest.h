#pragma once
// One row of the quest list: the quest's text, its metre progress, its reward in medals and
// two reward buttons of which exactly one shows: the active one while a reached goal waits
// for its reward, the inactive one otherwise.

#include <memory>

#include "data/quests/Tbl_Quest.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class ContentQuest : public engine::Component {
public:
    void SetInfo(const std::shared_ptr<QuestData>& _data);
    void ApplyQuestValue(const QuestData& _data);
    void ApplyQuestRewardButton(const QuestData& _data);
    void CheckQuestComplete();
    void ActiveBackType1(bool isActive);
    void Active_Reward_Button(bool isActive);
    // Bound to the active reward button only, which shows only for a reached goal.
    void OnClickReward();

    engine::Handle<engine::Text> m_textContent;
    engine::Handle<engine::Text> m_textValue;
    engine::Handle<engine::Text> m_textReward;
    engine::Handle<engine::Text> m_textRewardCount;
    engine::Handle<engine::Text> m_textRewardButton_Deactive;
    engine::Handle<engine::Text> m_textRewardButton_Active;
    engine::Handle<engine::SceneObject> m_goRewardButton_Deactive;
    engine::Handle<engine::SceneObject> m_goRewardButton_Active;
    engine::Handle<engine::SceneObject> m_goBack_type_1;
    engine::Handle<engine::SceneObject> m_goBack_type_2;
    // The manager's own record, so that a claim changes the stored quest.
    std::shared_ptr<QuestData> m_questData;
};
