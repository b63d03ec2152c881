// The main road of a new user, through the real scenes and the shipped content: an empty data
// folder, "Loading", the prologue, the stage screen, a section's word list, the challenge (one
// medal), the preparation speaking the words offline, the game played to its end, the result,
// back on the stage screen; then what was stored.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/money/QVMoneyManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/Section.h"
#include "game/menus/Stage.h"
#include "game/menus/StageControlMgr.h"
#include "game/menus/wordlist/GameModelWordList.h"
#include "game/play/GameResult.h"
#include "game/speech/SpeechManager.h"
#include "game/story/PrologueMgr.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;
using engine::SceneObject;

namespace {

template <class T>
T* findComponent(SceneObject* root) {
    return root ? root->getComponentInChildren<T>() : nullptr;
}

SceneObject* findInScene(lexitest::GameDriver& g, const std::string& path) {
    const auto slash = path.find('/');
    SceneObject* root = g.h.runtime().scenes().activeScene()->findRoot(path.substr(0, slash));
    return root && slash != std::string::npos ? root->find(path.substr(slash + 1)) : root;
}

SceneObject* topPopup() {
    auto open = WindowManager::Instance()->popups();
    return open.empty() ? nullptr : open.back();
}

}  // namespace

TEST(MainRoadFlow, ANewUserPlaysTheFirstSectionAndComesBackToTheStageScreen) {
    fs::path dir = lexitest::freshFolder("flow-road");
    lexitest::GameDriver g(dir);
    g.start();
    ASSERT_EQ(g.scene(), "Prologue");
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 10);

    // The prologue's pages, then its start button.
    for (int page = 0; page < 20 && g.scene() == "Prologue"; ++page) {
        SceneObject* next = findInScene(g, "Canvas/BtnNext");
        SceneObject* start = findInScene(g, "Canvas/BtnStart");
        SceneObject* button = start && start->activeInHierarchy() ? start : next;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(g.h.click(button));
        g.h.frame(2);
    }
    ASSERT_EQ(g.scene(), "StageSection");

    // The first section's tile opens its word list.
    g.h.advance(1.0);
    Section* tile = StageControlMgr::Instance()->m_stage.get()->m_list_section.at(0).get();
    ASSERT_TRUE(g.h.click(tile->m_goMain.get()));
    g.h.advance(0.5);
    auto* list = findComponent<GameModelWordList>(topPopup());
    ASSERT_NE(list, nullptr);
    const std::size_t words = list->m_listContentWord.size();
    EXPECT_GE(words, 5u);

    // The challenge asks to spend a medal; the medal goes only when the game really starts.
    ASSERT_TRUE(g.h.click(list->m_goBtnChallenge.get()));
    g.h.advance(0.5);
    auto* ask = findComponent<GameModelDialogYesNo>(topPopup());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 10);
    ASSERT_TRUE(g.h.click(ask->btnYes.get()->sceneObject()));
    g.h.frame(2);
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 9);

    // No word is in memory yet: the preparation speaks every one offline, then the game starts.
    ASSERT_EQ(g.scene(), "PrepareMain");
    g.runUntilSceneIsNot("PrepareMain", 120.0);
    ASSERT_EQ(g.scene(), "Main");
    auto* speech = SpeechManager::Instance();
    ASSERT_NE(speech, nullptr);
    auto challenge = QVTableManager::Instance()->GetChallengeWord();
    ASSERT_NE(challenge, nullptr);
    for (const auto& word : *challenge) {
        EXPECT_TRUE(fs::exists(SpeechManager::FilePathOf(word->alphabet))) << word->alphabet;
        EXPECT_TRUE(speech->IsLoadedClip(word->alphabet)) << word->alphabet;
    }

    GameControlMgr* game = g.game();
    ASSERT_NE(game, nullptr);
    game->fMaxGameTime_General = 20.0f;  // a shorter clock; the rest is the real game
    const int answers = g.playUntilOver(g.h.runtime().realTime() + 120.0);
    ASSERT_TRUE(game->IsGameOver());
    EXPECT_GT(answers, 5);
    g.h.frame();
    SceneObject* popup = game->m_goParentResult.get()->find("GameResult(Clone)");
    ASSERT_NE(popup, nullptr);
    const int metres = static_cast<int>(game->fRunDistance);
    const int stars = game->GetRewardStarCount();
    g.h.advance(5.0);
    ASSERT_TRUE(g.h.click(popup->find("OK")));
    g.h.frame(2);
    EXPECT_EQ(g.scene(), "StageSection");

    // What was stored: the record, the medal spent and the points earned.
    StageSectionManager* progress = StageSectionManager::Instance();
    progress->LoadData();
    auto record = progress->GetSectionData(0, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(static_cast<int>(record->fBestDistance), metres);
    EXPECT_EQ(record->nStarCount, stars);
    auto& prefs = g.h.runtime().prefs();
    EXPECT_EQ(prefs.getInt("word_medal", -1), 9);
    EXPECT_GT(prefs.getInt("word_point", 0), 0);
    EXPECT_TRUE(fs::exists(dir / "StageSectionInfo.xml"));
    fs::remove_all(dir);
}
