// The loading controller: its copies of the missing managers and its background load of the
// stage screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/loading/LoadingCheckManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Widgets.h"

using engine::SceneObject;

TEST(LoadingCheckManager, LoadAsynchronouslyShowsTheLoadOnTheBarAndReachesTheStageScreen) {
    engine::testing::Harness h;
    auto& scenes = h.runtime().scenes();
    scenes.registerScene("StageSection", 2, [](engine::Scene&) { SceneObject::create("StageScreen"); });
    SceneObject* holder = SceneObject::create("Loading");
    auto* bar = holder->addComponent<engine::Slider>();
    bar->setValue(0.5f, false);
    auto* loading = holder->addComponent<LoadingCheckManager>();
    loading->m_slider = bar;

    loading->startTask(loading->LoadAsynchronously());
    EXPECT_EQ(bar->value(), 0.0f);  // nothing of the load done yet
    EXPECT_NE(scenes.activeScene()->name(), "StageSection");
    h.frame();
    EXPECT_EQ(scenes.activeScene()->name(), "StageSection");
    EXPECT_NE(scenes.activeScene()->findRoot("StageScreen"), nullptr);

    // Without a bar the load goes on all the same.
    auto* bare = SceneObject::create("Loading")->addComponent<LoadingCheckManager>();
    bare->startTask(bare->LoadAsynchronously());
    h.frame();
    EXPECT_NE(scenes.activeScene()->findRoot("StageScreen"), nullptr);
    EXPECT_EQ(scenes.activeScene()->findRoot("Loading"), nullptr);
}

TEST(LoadingCheckManager, CopiesOnlyTheMissingManagersRunnerAdsStageQuestsThenGameServices) {
    engine::testing::Harness h;
    std::vector<std::string> made;
    for (const char* path : {"Runner", "Ads", "Stage", "Quests", "Services"})
        h.runtime().templates().add(path, [&made, path](SceneObject&) { made.emplace_back(path); });
    auto* loading = SceneObject::create("LoadingCheckManager")->addComponent<LoadingCheckManager>();
    // Set out of their order; the stage manager is there already; no check counts as missing.
    loading->m_goPlayGameManager = {"Services", nullptr};
    loading->m_goQuestDataManager = {"Quests", [] { return false; }};
    loading->m_goStageManager = {"Stage", [] { return true; }};
    loading->m_goAdmob_Controller = {"Ads", [] { return false; }};
    loading->m_goRunnerManager = {"Runner", [] { return false; }};

    for (int i = 0; i < 600 && !loading->m_isFinishLoadData; ++i) h.frame();
    ASSERT_TRUE(loading->m_isFinishLoadData);
    EXPECT_EQ(made, (std::vector<std::string>{"Runner", "Ads", "Quests", "Services"}));
}
