#pragma once
// The controller of the course screen "SelectLevel": one card per row of the course table. A
// choice sets the course and its marathon metres for the rest of the run and goes back through
// "Loading", which reads the course's word table and progress. The screen has no scene id.

#include <string>
#include <utility>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentBase.h"

class SelectLevelControlMgr : public ComponentBase {
public:
    // Sets the screen's captions from their string keys.
    void start() override;

    // A course card's tap.
    void OnClicked_Course(const CourseInfo& course);
    void OnClicked_Test() {}

    // Nothing writes it.
    engine::Handle<engine::Text> m_testText;
    // The screen's labels and their string keys, registered so a language change re-applies them.
    std::vector<std::pair<engine::Handle<engine::Text>, std::string>> m_captions;
};
