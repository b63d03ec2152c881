// The story scenes: the pages in order, the buttons and their captions page by page, the scene
// ids, and the stage screen after the last page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/story/EndingMgr.h"
#include "game/story/PrologueMgr.h"
#include "game/story/layouts/StoryScenes.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"

using road_test::WordGame;

namespace {

// Plays the story scenes through by pressing the visible button and comparing captions with the
// string table after each press. The first two tests load a scene through WordGame and fetch its
// controller by name; each loop checks a page, clicks, lets a frame pass and checks which scene is
// active. The last test builds its own harness, because it needs a different string table from the
// one the others use.
std::string textOf(const engine::Handle<engine::Text>& t) { return t.get() ? t.get()->text() : "<none>"; }

// Gives null both when the object is missing and when it lacks the component, so callers assert on
// the result once.
template <class T>
T* controller(WordGame& game, const char* name) {
    engine::SceneObject* o = game.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace

TEST(StoryScenes, ThePrologueTurnsSevenPagesAndTheSeventhPressLeavesForTheStageScreen) {
    WordGame game({"StageSection"});
    game.h.runtime().scenes().registerScene("Prologue", 1, buildPrologueScene);
    game.load("Prologue");
    auto* prologue = controller<PrologueMgr>(game, "PrologueMgr");
    ASSERT_NE(prologue, nullptr);
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::prologue);
    const std::string next = game.tables->GetString("STR_NEXT");
    const std::string start = game.tables->GetString("STR_START");

    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(textOf(prologue->m_textDialog), game.tables->GetString("STR_PROLOGUE_" + std::to_string(page)));
        const bool last = page == 7;
        // Both captions are compared on each page, although only one of the two buttons is shown
        // at a time.
        EXPECT_EQ(textOf(prologue->m_textButtonNext), last ? start : next);
        EXPECT_EQ(textOf(prologue->m_textButtonStart), last ? start : next);
        EXPECT_EQ(prologue->m_btnNext.get()->sceneObject()->activeSelf(), !last);
        EXPECT_EQ(prologue->m_btnStart.get()->sceneObject()->activeSelf(), last);
        // The visible button takes the press.
        auto* button = last ? prologue->m_btnStart.get() : prologue->m_btnNext.get();
        ASSERT_TRUE(game.h.click(button->sceneObject()));
        game.h.frame();
        // The seventh press leaves the scene that owns the controller, so the loop has to end here
        // and nothing may read prologue afterwards.
        EXPECT_EQ(game.activeScene(), last ? "StageSection" : "Prologue");
    }
}

TEST(StoryScenes, TheEndingCaptionsBackOnItsLastPageAndThenLeavesForTheStageScreen) {
    WordGame game({"StageSection"});
    game.h.runtime().scenes().registerScene("Ending", 11, buildEndingScene);
    game.load("Ending");
    auto* ending = controller<EndingMgr>(game, "EndingMgr");
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::ending);

    // Looked up once and pressed on all eight pages, unlike the prologue, which swaps buttons on
    // its last page.
    engine::SceneObject* button = game.find("Canvas/BtnNext");
    ASSERT_NE(button, nullptr);
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(textOf(ending->m_textDialog), game.tables->GetString("STR_ENDING_" + std::to_string(page)));
        // The eighth page is captioned with BTN_PREV, yet its press moves on to the stage screen
        // as the check below shows.
        EXPECT_EQ(textOf(ending->m_textButton), game.tables->GetString(page == 8 ? "BTN_PREV" : "STR_NEXT"));
        ASSERT_TRUE(game.h.click(button));
        game.h.frame();
        EXPECT_EQ(game.activeScene(), page == 8 ? "StageSection" : "Ending");
    }
}

TEST(StoryScenes, APageMissingFromTheStringTableShowsTheLookupsFallback) {
    engine::testing::HarnessOptions o;
    o.resources = std::string(LEXI_TEST_FIXTURES) + "/strings";
    engine::testing::Harness h(o);
    // Set before the table is created, so that the strings do not depend on the machine's
    // language; it is cleared at the end because the settings are shared.
    engine::Settings::shared().set("language", "en");
    engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
    engine::SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
    h.runtime().scenes().registerScene("Prologue", 1, buildPrologueScene);
    h.runtime().scenes().loadScene("Prologue");
    h.frame(2);
    auto* prologue = h.runtime().scenes().activeScene()->findRoot("PrologueMgr")->getComponent<PrologueMgr>();
    // The fallback names the key that was looked up, which proves that page 1 was asked for.
    EXPECT_EQ(textOf(prologue->m_textDialog), "STR_PROLOGUE_1 not regist string!");
    engine::Settings::shared().set("language", "");
}
