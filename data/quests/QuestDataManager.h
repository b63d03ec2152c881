#pragma once
// The user's daily quests: the catalogue ("Table/Quest"), the current quests ("Quest.xml"), the
// day of the month of the last start ("quest_day") and the quests advanced in the current game.
// Copied by the loading scene from its template when missing; the first copy registers, reads
// everything and runs the day check at creation, then lives for the run; later copies stay
// inert. Every change to the current quests is written at once.

#include <memory>
#include <vector>

#include "data/quests/QuestType.h"
#include "data/quests/Tbl_Quest.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class QuestDataManager : public engine::Component {
public:
    static constexpr const char* kFileName = "Quest.xml";
    static constexpr const char* kResourcePath = "Table/Quest";
    static constexpr const char* kKeyQuestDay = "quest_day";
    static constexpr int kQuestCount = 4;

    // Null until the first copy has been created.
    static QuestDataManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    Tbl_Quest* quest() const { return m_questFolder.get(); }

    void LoadQuestData_From_Resource();
    // No current quests (no file, a damaged one, or one without quests) draws new ones.
    void LoadQuestData_From_Folder();
    // Draws new quests when the day of the month differs from the stored one and no quest waits
    // for its reward; stores today either way, with one save of the preference store.
    void LoadQuestDay();
    // Replaces the current quests by a new draw of kQuestCount from the catalogue and writes them.
    void AssignNewQuest();
    bool IsCheckThereRewardableQuest() const;
    bool SaveQuestFolder();
    // The first current quest of that type, in list order; null when there is none.
    std::shared_ptr<QuestData> FindQuestData(QuestType _questType) const;
    // Advances the first unclaimed current quest of that type: a quest with a value adds
    // `_actionProceedValue` (capped), and reaching its value counts as one action in place of
    // `_actionCompleteCount`; the count is capped too. The quest is remembered once for this
    // game's result and "Quest.xml" is rewritten. Nothing happens without such a quest.
    void QuestProceed(QuestType _questType, int _actionCompleteCount, int _actionProceedValue);
    // Pays a finished, unclaimed current quest: its medals are added, it is marked claimed and
    // the quests are written. False (nothing changed) for anything else, or without the money
    // manager.
    bool RewardQuest(const std::shared_ptr<QuestData>& _data);

    void ResetQuestProceed() { m_listProceedQuestData.clear(); }
    bool IsThereQuestProceed() const { return !m_listProceedQuestData.empty(); }
    const std::vector<std::shared_ptr<QuestData>>& GetQuestProceed() const { return m_listProceedQuestData; }
    // The very record (not an equal one) was advanced in this game.
    bool IsSameQuest(const std::shared_ptr<QuestData>& _data) const;

    static inline engine::Handle<QuestDataManager> m_instatnce;
    std::unique_ptr<Tbl_Quest> m_questResource;
    std::unique_ptr<Tbl_Quest> m_questFolder;
    int m_nToday = 0;
    std::vector<std::shared_ptr<QuestData>> m_listProceedQuestData;

private:
    bool isCurrent(const std::shared_ptr<QuestData>& _data) const;
};
