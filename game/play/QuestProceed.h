#pragma once
// Shows, in turn every 2 s, the daily quests advanced in the game just played (the result
// popup's quest line). Hides itself when no quest was advanced.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

struct QuestData;

class QuestProceed : public ComponentBase {
public:
    void start() override;
    void update() override;
    void DisplayQuestProceed();

    // "quest text (3/5)" for a quest counted in actions, "quest text (812m/3000m)" for one
    // counted in metres.
    static std::string ProgressText(const QuestData& quest, const std::string& questText);

    engine::Handle<engine::Text> m_textQuest;
    float m_fTime = 0.0f;
    int m_nIndexDisplayQuest = 0;
    // The quest manager's own list, read where it lives (not copied).
    const std::vector<std::shared_ptr<QuestData>>* m_listProceedQuest = nullptr;
};
