// The course screen: each course card sets the course and both marathon metres, shows its
// chosen face and goes back through "Loading"; the screen keeps the scene id it found.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/course/SelectLevelBtn.h"
#include "game/course/SelectLevelControlMgr.h"
#include "game/course/layouts/SelectLevelScene.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"

using road_test::WordGame;

TEST(SelectLevelScreen, EachCourseCardChoosesItsCourseAndMetresAndReloads) {
    struct Case {
        const char* card;
        LevelType course;
        float normal;
        float final;
        const char* progressFile;
    };
    // The metres are written out here instead of being taken from the course table, so a change to
    // that table shows up as a failure.
    const Case cases[] = {
        {"Course_Kids", LevelType::Kids, 700, 1400, "StageSectionInfo_Kids.xml"},
        {"Course_Basic", LevelType::Basic, 150, 400, "StageSectionInfo.xml"},
        {"Course_Toeic_700", LevelType::Toeic_700, 200, 600, "StageSectionInfo_Toeic_700.xml"},
        {"Course_Toeic_800", LevelType::Toeic_800, 180, 650, "StageSectionInfo_Toeic_800.xml"},
        {"Course_Toeic_900", LevelType::Toeic_900, 400, 680, "StageSectionInfo_Toeic_900.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // A new game for each course, so neither the chosen course nor the scene state carries
        // over to the next row.
        WordGame game({"StageSection", "Loading"});
        game.h.runtime().scenes().registerScene("SelectLevel", 12, buildSelectLevelScene);
        game.load("StageSection");
        // Set by hand before the course screen loads, to give the test a known scene id that must
        // survive both the load and the click.
        SceneControlManager::Instance()->m_nowScene = GAME_SCENE::stagesection;
        // Start from a course other than the one chosen, so that every field has to change.
        auto* level = SelectLevelManager::Instance();
        // Toeic_900 precedes Kids, and Kids precedes the others. For Kids the metres must
        // therefore go from 400 and 680 to 700 and 1400.
        level->SetLevelType(c.course == LevelType::Kids ? LevelType::Toeic_900 : LevelType::Kids);
        game.load("SelectLevel");

        engine::SceneObject* card = game.find(std::string("Canvas/") + c.card);
        ASSERT_NE(card, nullptr);
        // The chosen face belongs to the Badge child, while the click below goes to the card
        // around it.
        auto* look = card->find("Badge")->getComponent<SelectLevelBtn>();
        auto* badge = card->find("Badge")->getComponent<engine::Image>();
        EXPECT_EQ(badge->sprite, look->m_spriteNormal);
        ASSERT_TRUE(game.h.click(card));
        EXPECT_EQ(badge->sprite, look->m_spriteClicked);
        // Without this the comparison before it would also hold if both sprites were null.
        EXPECT_NE(look->m_spriteClicked, nullptr);
        EXPECT_EQ(level->levelType(), c.course);
        EXPECT_FLOAT_EQ(level->MARATHON_NORMAL_SECTION(), c.normal);
        EXPECT_FLOAT_EQ(level->MARATHON_FINAL_SECTION(), c.final);
        EXPECT_EQ(level->GetStageSectionInfoTableNameByLevel(), c.progressFile);
        // Checked after the click but before the next frame: choosing a course must not replace
        // the id with one for the course screen.
        EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::stagesection);
        // The scene change requested by the click is carried out during a frame, so the active
        // scene is read after it.
        game.h.frame();
        EXPECT_EQ(game.activeScene(), "Loading");
    }
}

TEST(SelectLevelScreen, CaptionsComeFromTheStringTable) {
    WordGame game({"Loading"});
    game.h.runtime().scenes().registerScene("SelectLevel", 12, buildSelectLevelScene);
    game.load("SelectLevel");
    engine::SceneObject* root = game.find("Canvas");
    ASSERT_NE(root, nullptr);
    // These fixed pairs name their keys outright; the loop below takes its keys from the same
    // table as the screen, so it could not notice a wrong key there.
    std::vector<std::pair<std::string, std::string>> labels = {{"TitleBar/Title", "STR_SELECT_LEVEL"},
                                                               {"Course_Kids/Name", "STR_LEVEL_KIDS"},
                                                               {"Course_Toeic_800/Desc", "STR_LEVEL_TOEIC_800_DESC"},
                                                               {"Course_Basic/Badge/Text", "STR_CHOOSE"}};
    // A course added to the table gets its card with its own captions.
    for (const CourseInfo& course : kCourses) {
        labels.emplace_back(std::string("Course_") + course.name + "/Name", course.nameKey);
        labels.emplace_back(std::string("Course_") + course.name + "/Desc", course.descKey);
    }
    for (const auto& [path, key] : labels) {
        SCOPED_TRACE(path);
        engine::SceneObject* o = root->find(path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->getComponent<engine::Text>()->text(), game.tables->GetString(key));
        // A missing key would give the label and the lookup the same fallback text and pass the
        // comparison, so texts ending in that notice are rejected.
        EXPECT_FALSE(game.tables->GetString(key).ends_with("not regist string!"));
    }
}
