/*
 * Cycles the quest line of the result popup. start takes a pointer to the quest manager's list and
 * shows the first entry; update then steps the index every two seconds and has DisplayQuestProceed
 * redraw the label. With no quest to show, start hides the object and leaves the pointer null.
 */
#include "game/play/QuestProceed.h"

#include <fmt/format.h>

#include "data/quests/QuestDataManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
constexpr float kRotateSeconds = 2.0f;
}

void QuestProceed::start() {
    if (auto* label = m_textQuest.get()) label->setText({});
    QuestDataManager* quests = QuestDataManager::Instance();
    if (!quests || !quests->IsThereQuestProceed()) {
        sceneObject()->setActive(false);
        return;
    }
    // The pointer refers to the manager's own vector, so the manager must outlive this component's
    // use of it.
    m_listProceedQuest = &quests->m_listProceedQuestData;
    m_fTime = 0.0f;
    m_nIndexDisplayQuest = 0;
    DisplayQuestProceed();
}

void QuestProceed::update() {
    m_fTime += engine::Time::deltaTime();
    if (m_fTime < kRotateSeconds) return;
    m_fTime = 0.0f;
    if (!m_listProceedQuest || m_listProceedQuest->empty()) return;
    // Wraps to the first entry: three quests show as 0, 1, 2, 0.
    m_nIndexDisplayQuest = (m_nIndexDisplayQuest + 1) % static_cast<int>(m_listProceedQuest->size());
    DisplayQuestProceed();
}

// A questMaxValue above zero selects the metre form; otherwise the action counts are shown.
std::string QuestProceed::ProgressText(const QuestData& quest, const std::string& questText) {
    std::string progress = quest.questMaxValue <= 0
                               ? fmt::format("({0}/{1})", quest.questNowCount, quest.questMaxCount)
                               : fmt::format("({0}m/{1}m)", quest.questNowValue, quest.questMaxValue);
    return questText + " " + progress;
}

void QuestProceed::DisplayQuestProceed() {
    auto* label = m_textQuest.get();
    if (!label || !m_listProceedQuest) return;
    // The list is not a copy and may have changed length since the index was set, so the index is
    // checked again.
    if (m_nIndexDisplayQuest < 0 || m_nIndexDisplayQuest >= static_cast<int>(m_listProceedQuest->size())) return;
    const auto& quest = (*m_listProceedQuest)[static_cast<std::size_t>(m_nIndexDisplayQuest)];
    if (!quest) return;
    auto* strings = QVTableManager::Instance();
    std::string text = strings ? strings->GetString(quest->questStringType) : quest->questStringType;
    label->setText(ProgressText(*quest, text));
}
