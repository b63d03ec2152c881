// A course game played through the real scenes: from "Loading" into "Main", right and wrong
// answers pressed on the board through the pointer, a pause, the clock running out, the result
// written to the progress file, and OK back to the stage screen.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/GameDriver.h"
#include "app/Options.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/play/GameControlMgr.h"
#include "game/play/GamePause.h"
#include "game/play/GameResult.h"
#include "game/question/AnswerButton.h"
#include "game/question/LetterBoardWidgets.h"
#include "game/question/WordControlMgr.h"
#include "game/runner/RunnerController.h"

namespace fs = std::filesystem;
using engine::SceneObject;

TEST(SoloGameFlow, ACourseGameFromTheFirstQuestionToTheStageScreen) {
    fs::path dir = lexitest::freshFolder("flow-solo");
    lexitest::GameDriver g(dir);
    g.start();
    ASSERT_NE(g.scene(), "Loading");

    QVTableManager::Instance()->SetChallengeInfo(0, 0, false, WORD_TYPE::StageSection);
    g.h.runtime().scenes().loadScene("Main");
    g.h.frame();
    ASSERT_EQ(g.scene(), "Main");
    GameControlMgr* game = g.game();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(g.board(), nullptr);
    ASSERT_NE(game->runner.get(), nullptr);
    // A shorter clock keeps the run within the test time; everything else is the real game.
    game->fMaxGameTime_General = 20.0f;

    // The opening, then a game of answers: every fourth one wrong.
    while (game->gameState != GAME_STATE::GAME_PROCESS && g.h.runtime().realTime() < 60) g.h.frame();
    ASSERT_EQ(game->gameState, GAME_STATE::GAME_PROCESS);
    int answers = 0, wrong = 0;
    bool paused = false;
    while (!game->IsGameOver() && g.h.runtime().realTime() < 400) {
        if (!paused && game->fGameTime < 12.0f) {
            // Pause through the button; the runner and the clock stand still until Resume.
            paused = true;
            ASSERT_TRUE(g.h.click(game->m_goBtnPause.get()));
            while (engine::Time::timeScale() > 0.0f) g.h.frame();
            const float clock = game->fGameTime;
            const float z = game->runner.get()->sceneObject()->worldPosition().z;
            g.h.advance(2.0);
            EXPECT_EQ(game->fGameTime, clock);
            EXPECT_EQ(game->runner.get()->sceneObject()->worldPosition().z, z);
            SceneObject* popup = game->m_goParentResult.get()->find("GamePause(Clone)");
            ASSERT_NE(popup, nullptr);
            ASSERT_TRUE(g.h.click(popup->find("Return")));
            EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        }
        const bool right = answers % 4 != 3;
        if (g.answer(right)) {
            ++answers;
            wrong += right ? 0 : 1;
        }
        g.h.advance(0.7);
    }
    ASSERT_TRUE(game->IsGameOver());
    EXPECT_EQ(game->fGameTime, 0.0f);
    EXPECT_GT(answers, 10);
    EXPECT_FALSE(game->m_isAllClear);
    g.h.frame();

    // The result: shown, and the same numbers in the progress file.
    SceneObject* popup = game->m_goParentResult.get()->find("GameResult(Clone)");
    ASSERT_NE(popup, nullptr);
    auto* result = popup->getComponent<GameResult>();
    const int metres = static_cast<int>(game->fRunDistance);
    EXPECT_GT(metres, 0);
    EXPECT_EQ(result->m_textNowDistance.get()->text(), std::to_string(metres) + "m");
    const int stars = game->GetRewardStarCount();
    StageSectionManager* progress = StageSectionManager::Instance();
    progress->LoadData();
    auto record = progress->GetSectionData(0, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(static_cast<int>(record->fBestDistance), metres);
    EXPECT_EQ(record->nStarCount, stars);
    EXPECT_EQ(record->isPass, stars >= 1);
    EXPECT_EQ(!progress->GetSectionData(0, 1)->isLock, stars >= 1);

    EXPECT_EQ(result->m_textBestDistance.get()->text(), std::to_string(metres) + "m");
    g.h.advance(5.0);  // the stars have come in
    ASSERT_TRUE(g.h.click(popup->find("OK")));
    g.h.frame(2);
    EXPECT_EQ(g.scene(), "StageSection");
    fs::remove_all(dir);
}

// The usage events of a whole run reach the analytics file: the sign-in once, though "Loading"
// is passed twice, and each game's event, also after the second pass.
TEST(SoloGameFlow, UsageEventsOfEveryGameReachTheAnalyticsFileWithOneSignIn) {
    fs::path dir = lexitest::freshFolder("flow-analytics");
    lexitest::GameDriver g(dir);
    auto playSection = [&](int section) {
        QVTableManager::Instance()->SetChallengeInfo(0, section, false, WORD_TYPE::StageSection);
        g.h.runtime().scenes().loadScene("Main");
        g.h.frame();
        ASSERT_EQ(g.scene(), "Main");
        ASSERT_NE(g.game(), nullptr);
        g.game()->fMaxGameTime_General = 6.0f;
        g.playUntilOver(g.h.runtime().realTime() + 120.0);
        ASSERT_TRUE(g.game()->IsGameOver());
        g.h.frame(2);
    };
    auto count = [&](const std::string& text) {
        std::string file = g.h.runtime().dataFolder().readFile("analytics.jsonl").value_or("");
        std::size_t n = 0;
        for (std::size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + 1)) ++n;
        return n;
    };
    const std::string login = R"("name":"login")";
    const std::string firstSection = R"( 1 stage : 1 section","content_type")";
    const std::string secondSection = R"( 1 stage : 2 section","content_type")";

    g.start();
    ASSERT_NE(g.scene(), "Loading");
    playSection(0);
    EXPECT_EQ(count(firstSection), 1u);

    g.h.runtime().scenes().loadScene("Loading");
    g.h.frame();
    g.runUntilSceneIsNot("Loading", 20.0);
    ASSERT_NE(g.scene(), "Loading");
    playSection(1);
    EXPECT_EQ(count(secondSection), 1u);
    EXPECT_EQ(count(login), 1u);
    EXPECT_EQ(g.h.countLogged("FirebaseManager is Awake"), 1u);
    fs::remove_all(dir);
}
