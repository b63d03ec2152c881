// The course screen in the real game: from the first stop after "Loading", the course screen,
// TOEIC 800, back through "Loading", and that course's progress file and words are in use.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"

namespace fs = std::filesystem;
using engine::testing::Harness;

namespace {

// Frames until the active scene is no longer `from` (or 20 s of run time have passed).
std::string leave(Harness& h, const std::string& from) {
    double until = h.runtime().realTime() + 20.0;
    while (h.runtime().realTime() < until) {
        h.frame();
        const auto& name = h.runtime().scenes().activeScene()->name();
        if (name != from) return name;
    }
    return from;
}

// The words of stage 0, section 0 of a shipped word table.
std::vector<std::string> firstSection(const fs::path& table) {
    pugi::xml_document doc;
    std::vector<std::string> words;
    if (!doc.load_file(table.c_str())) return words;
    pugi::xml_node section = doc.child("wordtable").find_child_by_attribute("stage", "index", "0")
                                 .find_child_by_attribute("section", "index", "0");
    for (pugi::xml_node w : section.children("word")) words.push_back(w.child_value("alphabet"));
    return words;
}

}  // namespace

TEST(CourseChoiceFlow, ChoosingToeic800ReloadsWithItsProgressFileAndWords) {
    engine::Settings::shared().set("language", "ko");
    engine::testing::HarnessOptions o;
    o.resources = defaultResourcesDir();
    Harness h(o);
    registerGameScenes(h.runtime());
    EventManager::checkInstance();
    h.runtime().scenes().loadScene("Loading");
    h.frame();
    const std::string firstStop = leave(h, "Loading");
    ASSERT_TRUE(firstStop == "Prologue" || firstStop == "StageSection") << firstStop;
    EXPECT_EQ(SelectLevelManager::Instance()->levelType(), LevelType::Basic);
    EXPECT_FALSE(fs::exists(h.dataDir() / "StageSectionInfo_Toeic_800.xml"));

    h.runtime().scenes().loadScene("SelectLevel");
    h.frame(2);
    ASSERT_EQ(h.runtime().scenes().activeScene()->name(), "SelectLevel");
    engine::SceneObject* canvas = h.runtime().scenes().activeScene()->findRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(h.click(canvas->find("Course_Toeic_800")));
    h.frame();
    ASSERT_EQ(h.runtime().scenes().activeScene()->name(), "Loading");
    // A first run passes through the prologue again; the course is what matters.
    EXPECT_EQ(leave(h, "Loading"), firstStop);

    auto* level = SelectLevelManager::Instance();
    EXPECT_EQ(level->levelType(), LevelType::Toeic_800);
    EXPECT_FLOAT_EQ(level->MARATHON_NORMAL_SECTION(), 180.0f);
    EXPECT_FLOAT_EQ(level->MARATHON_FINAL_SECTION(), 650.0f);
    EXPECT_TRUE(fs::exists(h.dataDir() / "StageSectionInfo_Toeic_800.xml"));
    EXPECT_NE(StageSectionManager::Instance()->GetSectionData(0, 0), nullptr);

    auto expected = firstSection(defaultResourcesDir() / "Table" / "WordTable_Toeic_800_ko.xml");
    ASSERT_FALSE(expected.empty());
    auto* tables = QVTableManager::Instance();
    std::vector<std::string> loaded;
    for (int i = 0; auto word = tables->GetWordData(0, 0, i); ++i) loaded.push_back(word->alphabet);
    EXPECT_EQ(loaded, expected);
    engine::Settings::shared().set("language", "");
}
