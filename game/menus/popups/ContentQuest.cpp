#include "game/menus/popups/ContentQuest.h"

#include <fmt/format.h>

#include "data/quests/QuestDataManager.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/popups/PopupSupport.h"
#include "services/analytics/FirebaseManager.h"

using namespace menupopup;

void ContentQuest::SetInfo(const std::shared_ptr<QuestData>& _data) {
    m_questData = _data;
    if (!_data) return;
    setLabel(m_textContent, stringOf(_data->questStringType));
    setLabel(m_textValue, "");
    if (_data->questMaxValue > 0) ApplyQuestValue(*_data);
    setLabel(m_textReward, stringOf("STR_REWARD"));
    setLabel(m_textRewardCount, "X" + std::to_string(_data->questRewardCount));
    ApplyQuestRewardButton(*_data);
    CheckQuestComplete();
}

void ContentQuest::ApplyQuestValue(const QuestData& _data) {
    const std::string now = fmt::format("<color=#ff0048ff>{0}m</color>", _data.questNowValue);
    setLabel(m_textValue, fmt::format("({0}/{1})", now, fmt::format("{0}m", _data.questMaxValue)));
}

void ContentQuest::ApplyQuestRewardButton(const QuestData& _data) {
    const std::string label = _data.questComplete != 0
                                  ? stringOf("STR_COMPLETE")
                                  : fmt::format("{0}/{1}", _data.questNowCount, _data.questMaxCount);
    setLabel(m_textRewardButton_Deactive, label);
    setLabel(m_textRewardButton_Active, label);
    Active_Reward_Button(_data.isRewardable());
}

void ContentQuest::CheckQuestComplete() {
    if (m_questData && m_questData->questComplete == 0) Active_Reward_Button(m_questData->isFinished());
}

void ContentQuest::ActiveBackType1(bool isActive) {
    setShown(m_goBack_type_1, isActive);
    setShown(m_goBack_type_2, !isActive);
}

void ContentQuest::Active_Reward_Button(bool isActive) {
    setShown(m_goRewardButton_Active, isActive);
    setShown(m_goRewardButton_Deactive, !isActive);
}

void ContentQuest::OnClickReward() {
    playSound(GAME_SOUND::button);
    if (!m_questData || m_questData->questComplete == 1) return;
    auto* quests = QuestDataManager::Instance();
    // The manager pays and writes "Quest.xml"; it refuses a goal not reached or a record that
    // is no longer one of the current quests.
    if (!quests || !quests->RewardQuest(m_questData)) return;
    ApplyQuestRewardButton(*m_questData);
    playSound(GAME_SOUND::speed_level_up);
    if (auto* analytics = FirebaseManager::Instance()) analytics->Log_RecieveQuestReward();
    if (auto* windows = WindowManager::Instance())
        windows->PushOk(stringOf("STR_NOTICE"), stringOf("STR_REWARD_QUEST"), [] {});
}
