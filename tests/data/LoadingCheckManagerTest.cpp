// The loading controller's background load of the stage screen.

#include <gtest/gtest.h>

#include "data/loading/LoadingCheckManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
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
