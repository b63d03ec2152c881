#pragma once
// The controller of the course screen "SelectLevel": one handler per course button. A choice
// sets the course and its marathon metres for the rest of the run and goes back through
// "Loading", which reads the course's word table and progress. The screen has no scene id.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"
#include "game/course/SelectLevelManager.h"

class SelectLevelControlMgr : public ComponentBase {
public:
    // Sets the screen's captions from their string keys.
    void start() override;

    void OnClicked_Kids() { choose(LevelType::Kids, 700.0f, 1400.0f); }
    void OnClicked_Basic() { choose(LevelType::Basic, 150.0f, 400.0f); }
    void OnClicked_Toeic_700() { choose(LevelType::Toeic_700, 200.0f, 600.0f); }
    void OnClicked_Toeic_800() { choose(LevelType::Toeic_800, 180.0f, 650.0f); }
    void OnClicked_Toeic_900() { choose(LevelType::Toeic_900, 400.0f, 680.0f); }
    void OnClicked_Test() {}

    // Nothing writes it.
    engine::Handle<engine::Text> m_testText;
    // The screen's labels and their string keys, registered so a language change re-applies them.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_captions;

private:
    void choose(LevelType course, float normalSection, float finalSection);
};
