/*
 * Carries the daily quests from draw to reward and keeps them between starts. Creation reads the
 * catalogue, then the saved quests, then compares the day; a draw copies catalogue entries into
 * the saved table. QuestProceed advances a record and remembers it for the result, and RewardQuest
 * pays a record that is finished. Records are matched by pointer, so one replaced by a new draw
 * can stay in the advanced list but no longer earns medals.
 */
#include "data/quests/QuestDataManager.h"

#include <algorithm>

#include "data/money/QVMoneyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Preferences.h"
#include "framework/logging/Debug.h"

void QuestDataManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("QuestDataManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    // The catalogue has to be read first: an empty saved list draws from it at once, and
    // AssignNewQuest returns without drawing while either table is null. The day check comes last
    // because it needs both.
    LoadQuestData_From_Resource();
    LoadQuestData_From_Folder();
    LoadQuestDay();
    Debug::LogWarning("m_instatnce == null");
}

void QuestDataManager::LoadQuestData_From_Resource() {
    m_questResource = std::make_unique<Tbl_Quest>(kResourcePath, true);
}

void QuestDataManager::LoadQuestData_From_Folder() {
    m_questFolder = std::make_unique<Tbl_Quest>(kFileName, false);
    if (m_questFolder->listQuest().empty()) AssignNewQuest();
}

void QuestDataManager::LoadQuestDay() {
    engine::Preferences& prefs = engine::Runtime::current().prefs();
    // A missing key reads as 0, which is no day of a month, so a first start counts as a new day.
    const int stored = prefs.getInt(kKeyQuestDay, 0);
    // Only the day of the month counts: the same day of a later month keeps the quests.
    m_nToday = engine::WallClock::shared().dayOfMonth();
    // A waiting reward holds back the draw, yet today is stored all the same. With 14 stored and a
    // start on the 15th, the quests stay and 15 is written, so another start on the 15th draws
    // nothing even after the claim.
    if (stored != m_nToday && !IsCheckThereRewardableQuest()) AssignNewQuest();
    prefs.setInt(kKeyQuestDay, m_nToday);
    prefs.save();
}

void QuestDataManager::AssignNewQuest() {
    if (!m_questFolder || !m_questResource) return;
    m_questFolder->ResetQuestList();
    // AddQuest copies the drawn record, so later progress changes the copy and not the catalogue's
    // object.
    for (const auto& drawn : m_questResource->GetRandomQuestList(kQuestCount)) m_questFolder->AddQuest(*drawn);
    SaveQuestFolder();
}

bool QuestDataManager::IsCheckThereRewardableQuest() const {
    if (!m_questFolder) return false;
    const auto& list = m_questFolder->listQuest();
    return std::any_of(list.begin(), list.end(), [](const auto& q) { return q->isRewardable(); });
}

bool QuestDataManager::SaveQuestFolder() { return m_questFolder && m_questFolder->Save(); }

std::shared_ptr<QuestData> QuestDataManager::FindQuestData(QuestType _questType) const {
    if (!m_questFolder) return nullptr;
    for (const auto& q : m_questFolder->listQuest())
        if (q->questType == static_cast<int>(_questType)) return q;
    return nullptr;
}

void QuestDataManager::QuestProceed(QuestType _questType, int _actionCompleteCount, int _actionProceedValue) {
    if (!m_questFolder) return;
    // A claimed quest must not keep a later quest of the same type from counting.
    std::shared_ptr<QuestData> q;
    for (const auto& candidate : m_questFolder->listQuest()) {
        if (candidate->questType == static_cast<int>(_questType) && candidate->questComplete != 1) {
            q = candidate;
            break;
        }
    }
    if (!q) return;

    int countStep = _actionCompleteCount;
    if (q->questMaxValue > 0) {
        // Summed in 64 bits so that it cannot overflow before the cap. With 2900 of 3000 stored
        // and 200 added, the sum is 3100, the value becomes 3000 and the count rises by 1.
        const long long sum = static_cast<long long>(q->questNowValue) + _actionProceedValue;
        q->questNowValue = static_cast<int>(std::min<long long>(sum, q->questMaxValue));
        if (sum >= q->questMaxValue) countStep = 1;
    }
    q->questNowCount = static_cast<int>(
        std::min<long long>(static_cast<long long>(q->questNowCount) + countStep, q->questMaxCount));

    if (!IsSameQuest(q)) m_listProceedQuestData.push_back(q);
    SaveQuestFolder();
}

bool QuestDataManager::RewardQuest(const std::shared_ptr<QuestData>& _data) {
    if (!_data || !isCurrent(_data) || !_data->isRewardable()) return false;
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (!money) {
        Debug::LogError("RewardQuest : no QVMoneyManager to pay " + std::to_string(_data->questRewardCount) + " medals");
        return false;
    }
    money->AddMedal(_data->questRewardCount);
    // The mark makes isRewardable false, so a second call with the same record pays nothing.
    _data->questComplete = 1;
    SaveQuestFolder();
    return true;
}

bool QuestDataManager::IsSameQuest(const std::shared_ptr<QuestData>& _data) const {
    return std::find(m_listProceedQuestData.begin(), m_listProceedQuestData.end(), _data) != m_listProceedQuestData.end();
}

bool QuestDataManager::isCurrent(const std::shared_ptr<QuestData>& _data) const {
    if (!m_questFolder) return false;
    const auto& list = m_questFolder->listQuest();
    return std::find(list.begin(), list.end(), _data) != list.end();
}
