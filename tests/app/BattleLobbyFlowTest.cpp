// The battle lobby in the real game, on a fresh install with no battle server: the stage
// screen's battle button, the lobby with its runner, the stage and the medal question, the
// wait, and the computer opponent whose battle-ready report spends the medal and opens the
// match.

#include <gtest/gtest.h>

#include "battle/connection/Network_Agent.h"
#include "battle/lobby/BattleControlManager.h"
#include "battle/local/LocalServerAgent.h"
#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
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
    d.h.frame(2);
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->name(), "Popup BattleWait");
    EXPECT_EQ(money->medal(), medals);

    for (int i = 0; i < 64 * 12 && d.scene() == "Battle"; ++i) d.h.frame();
    EXPECT_EQ(d.scene(), "MainBattle");
    EXPECT_EQ(money->medal(), medals - 1);
    EXPECT_TRUE(agent->m_isInGame);
    EXPECT_EQ(BattleControlManager::m_nLastBattleStageIndex, 0);
}
