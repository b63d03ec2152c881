// The battle lobby in the real game, on a fresh install with no battle server: the stage
// screen's battle button, the lobby with its runner, the stage and the medal question, the
// wait, and the computer opponent whose battle-ready report spends the medal and opens the
// match, played against the computer to its award and back to the lobby.

#include <gtest/gtest.h>

#include "battle/connection/Network_Agent.h"
#include "battle/lobby/BattleControlManager.h"
#include "battle/local/LocalServerAgent.h"
#include "battle/match/BattleAwardManager.h"
#include "battle/match/BattleManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/app/SceneControlManager.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "tests/app/GameDriver.h"

using lexitest::GameDriver;

namespace {

engine::SceneObject* topPopup() {
    auto list = WindowManager::Instance()->popups();
    return list.empty() ? nullptr : list.back();
}

std::string yesNoText() {
    auto* top = topPopup();
    auto* dialog = top ? top->getComponent<GameModelDialogYesNo>() : nullptr;
    return dialog ? dialog->txtDesc.get()->text() : "";
}

}  // namespace

TEST(BattleLobbyFlow, AFreshInstallPlaysAgainstTheComputerFromTheStageScreensBattleButton) {
    GameDriver d(lexitest::freshFolder("battle-lobby"));
    d.start();
    if (d.scene() != "StageSection") {
        d.h.runtime().scenes().loadScene("StageSection");
        d.h.frame(2);
    }
    ASSERT_EQ(d.scene(), "StageSection");
    auto* agent = battle::Network_Agent::Instance();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(battle::LocalServerAgent::Instance(), nullptr);
    EXPECT_TRUE(agent->m_isUseLocalServerAgent);
    auto* money = QVMoneyManager::Instance();
    ASSERT_GE(money->medal(), 1);
    const int medals = money->medal();

    engine::SceneObject* canvas = d.h.runtime().scenes().activeScene()->findRoot("Canvas");
    ASSERT_TRUE(d.h.click(canvas->find("MenuBar/Battle")));
    d.h.frame(3);
    ASSERT_EQ(d.scene(), "Battle");
    auto* lobby = BattleControlManager::Instance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby->m_nowModel.get(), nullptr);
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::battle);

    canvas = d.h.runtime().scenes().activeScene()->findRoot("Canvas");
    EXPECT_EQ(canvas->find("StageButton")->getComponentInChildren<engine::Text>()->text(), "STAGE 1");
    ASSERT_TRUE(d.h.click(canvas->find("BattleButton")));
    const std::string question = QVTableManager::Instance()->GetString("STR_USEMEDAL_CHALLENGE");
    for (int i = 0; i < 120 && yesNoText() != question; ++i) d.h.frame();
    ASSERT_EQ(yesNoText(), question);
    ASSERT_TRUE(d.h.click(topPopup()->getComponent<GameModelDialogYesNo>()->btnYes.get()->sceneObject()));
    const double yesAt = engine::Time::realtimeSinceStartup();
    d.h.frame(2);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->name(), "Popup BattleWait(Clone)");
    EXPECT_EQ(money->medal(), medals);

    for (int i = 0; i < 64 * 12 && d.scene() == "Battle"; ++i) d.h.frame();
    EXPECT_EQ(d.scene(), "MainBattle");
    // The chain the README gives: the computer joins 5 to 11 s after Yes, then 2 s of ready,
    // 1.5 s and 1 s of count-down before the first question.
    const double joinedAfter = engine::Time::realtimeSinceStartup() - yesAt;
    EXPECT_GE(joinedAfter, 5.0);
    EXPECT_LE(joinedAfter, 11.2);
    for (int i = 0; i < 60 * 6 && battle::BattleManager::Instance()->nowQuestionNumber() < 1; ++i) d.h.frame();
    const double askedAfter = engine::Time::realtimeSinceStartup() - yesAt;
    EXPECT_EQ(battle::BattleManager::Instance()->nowQuestionNumber(), 1);
    EXPECT_NEAR(askedAfter - joinedAfter, 4.5, 0.2);
    EXPECT_LE(askedAfter, 15.7);
    EXPECT_EQ(money->medal(), medals - 1);
    EXPECT_TRUE(agent->m_isInGame);
    EXPECT_EQ(battle::BattleManager::Instance()->m_nLastBattleStageIndex, 0);

    // A user who never answers: the computer's right answers take the hit points down to the
    // award, whose close leads back to the lobby.
    auto* state = battle::BattleManager::Instance();
    ASSERT_NE(state, nullptr);
    battle::GameModelBattleAward* window = nullptr;
    for (int i = 0; i < 60 * 60 * 15 && !(window = battle::GameModelBattleAward::Instance()); ++i) d.h.frame();
    ASSERT_NE(window, nullptr) << "no award within 15 minutes of game time";
    EXPECT_EQ(state->battleResult(), battle::BattleResult::Defeat);
    EXPECT_LT(state->player().hp, 100.0f) << "the computer's attacks landed";
    d.h.frame(30);
    window->OnCloseClicked();
    for (int i = 0; i < 600 && d.scene() != "Battle"; ++i) d.h.frame();
    EXPECT_EQ(d.scene(), "Battle");
    EXPECT_FALSE(agent->m_isInGame);
}
