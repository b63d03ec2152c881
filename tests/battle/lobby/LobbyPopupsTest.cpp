// The lobby's popups and its runner: the stage grid and its locked looks, the "ALL" button's
// rule, the runner popup that changes only owned characters, the runner model shown, and the
// tap on the runner that opens the popup only 0.2 s after the last popup closed.

#include <gtest/gtest.h>

#include "battle/lobby/LobbyPopups.h"
#include "engine/physics/Raycast.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "game/menus/character/CharacterThumbnail.h"
#include "game/runner/RunnerController.h"
#include "tests/battle/lobby/LobbyTestSupport.h"

namespace {

using namespace lobbytest;

// These tests open the lobby's popups on the real scene and compare what they show with the
// progress and character data behind them. Locks, ownership and the highest stage are set directly
// in that data before a popup opens, since the buttons and cells are read after it has been built.
// Closing a popup takes a few frames to finish, so frames run between a close and the next step.
// The runner is tapped with raw pointer events at its projected place on the screen, while the
// menu's buttons are clicked through the harness.
struct LobbyPopups : LobbyFixture {
    std::vector<StageBattleButton*> stageButtons() {
        std::vector<StageBattleButton*> out;
        engine::SceneObject* holder = GameModelSelectStageBattle::Instance()->m_goParentStageButton.get();
        // Children are taken in holder order, so the position in the result equals the stage index
        // and "ALL" comes last. Children without the button component are skipped.
        for (std::size_t i = 0; i < holder->childCount(); ++i)
            if (auto* b = holder->child(i)->getComponent<StageBattleButton>()) out.push_back(b);
        return out;
    }
    void openStagePopup() {
        ASSERT_TRUE(h.click(find("Canvas/StageButton")));
        h.frame();
        ASSERT_EQ(topName(), "Popup SelectStage Battle(Clone)");
    }
    // Where the runner stands on the screen.
    glm::vec2 runnerOnScreen() {
        auto* camera = engine::mainCamera();
        const auto& device = h.runtime().device();
        auto p = camera->worldToScreen(find("CharacterPanel")->worldPosition(), device.screenWidth(),
                                       device.screenHeight());
        // The projection can yield no point; the tap then goes to the corner of the screen, and
        // the checks after it fail instead of the test crashing.
        return p ? glm::vec2(p->x, p->y) : glm::vec2(0.0f);
    }
    // Press and release fall in separate frames so that the input code sees both, which means that
    // one tap uses up two frames of the delay tested below.
    void tapRunner() {
        const glm::vec2 at = runnerOnScreen();
        h.pointerDown(at.x, at.y);
        h.frame();
        h.pointerUp(at.x, at.y);
        h.frame();
    }
};

TEST_F(LobbyPopups, TwelveStagesFillRowsOfFiveAndAllFollowsThem) {
    // The highest index is 11, so there are twelve stages, and with "ALL" thirteen buttons.
    progress->m_nMaxStageIndex = 11;
    openLobby();
    openStagePopup();
    auto buttons = stageButtons();
    ASSERT_EQ(buttons.size(), 13u);
    struct Case {
        std::size_t button;
        int stage;
        glm::vec2 at;
    };
    // Cells are 120 apart, starting at (-240, 200): x = -240 + 120 * (i % 5) and y = 200 - 120 *
    // (i / 5). Button 11 is in column 1 of row 2, so it sits at (-120, -40), and "ALL" takes the
    // next cell at (0, -40).
    const Case cases[] = {{0, 0, {-240, 200}}, {4, 4, {240, 200}},  {5, 5, {-240, 80}},
                          {10, 10, {-240, -40}}, {11, 11, {-120, -40}}, {12, 100, {0, -40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button);
        auto* b = buttons[c.button];
        EXPECT_EQ(b->m_nStageIndex, c.stage);
        const auto at = b->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
    EXPECT_EQ(buttons[12]->m_textStage.get()->text(), "ALL");
    EXPECT_EQ(buttons[12]->m_textStage.get()->fontSize, 40);
    EXPECT_EQ(buttons[3]->m_textStage.get()->text(), "4");
}

TEST_F(LobbyPopups, LockedStagesShowTheirLookAndAllOpensOnlyWhenEveryStageIs) {
    const int last = progress->m_nMaxStageIndex;
    struct Case {
        const char* name;
        std::vector<int> locked;  // stages whose first section is locked
        bool allOpen;
    };
    const Case cases[] = {
        {"none locked", {}, true},
        {"stage 0 locked", {0}, false},
        {"stage 2 locked", {2}, false},
    };
    openLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Locks outlive the popup, so those of the case before are cleared first.
        for (int s = 0; s <= last; ++s) setLock(s, 0, false);
        for (int s : c.locked) setLock(s, 0, true);
        openStagePopup();
        auto buttons = stageButtons();
        // Stages 0 to last make last + 1 buttons, and "ALL" adds one more.
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(last + 2));
        for (int s = 0; s <= last; ++s) {
            // Stage 0 looks open even when its section is locked, but that lock still counts for
            // "ALL". The second case shows both at once: no stage button looks locked, yet "ALL"
            // is closed.
            const bool locked = s != 0 && std::find(c.locked.begin(), c.locked.end(), s) != c.locked.end();
            EXPECT_EQ(buttons[s]->m_goActive.get()->activeSelf(), !locked) << "stage " << s;
            EXPECT_EQ(buttons[s]->m_goDeActive.get()->activeSelf(), locked) << "stage " << s;
        }
        EXPECT_EQ(buttons.back()->m_goActive.get()->activeSelf(), c.allOpen);
        GameModelSelectStageBattle::Instance()->Close();
        h.frame(3);
    }
    // A stage chosen in the popup is the lobby's, and the popup closes.
    openStagePopup();
    // Stage 2 is still locked from the last case, so the test picks index 1, which is open.
    ASSERT_TRUE(h.click(stageButtons()[1]->m_goActive.get()));
    h.frame(3);
    EXPECT_EQ(lobby()->m_nStageIndex, 1);
    EXPECT_EQ(text("Canvas/StageButton"), "STAGE 2");
    EXPECT_EQ(GameModelSelectStageBattle::Instance(), nullptr);
}

TEST_F(LobbyPopups, OnlyAnOwnedRunnerCanBeChosenAndTheLobbyShowsItAtOnce) {
    openLobby();
    const auto& list = characters->GetCharacterList();
    ASSERT_GE(list.size(), 3u);
    // This sets up the three kinds of cell used below: 0 is selected, 1 is not owned, and 2 is
    // owned but not selected. It must happen before the popup opens, because the locks are checked
    // as soon as it is up.
    list[2]->buy = true;
    EXPECT_EQ(lobby()->m_SelectCharacterData, list[0]);
    engine::SceneObject* firstModel = lobby()->m_nowModel.get();
    ASSERT_NE(firstModel, nullptr);
    auto* runner = firstModel->getComponent<RunnerController>();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->isForceRun());
    EXPECT_TRUE(runner->isDisplayUI());
    EXPECT_FLOAT_EQ(firstModel->transform().localScale.x, 3.0f);
    EXPECT_FLOAT_EQ(firstModel->transform().localPosition.z, -1.0f);

    WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_SELECT_CHARACTER, false);
    h.frame(2);
    auto* popup = GameModelSelectCharacter::Instance();
    ASSERT_NE(popup, nullptr);
    auto cell = [&](std::size_t i) { return dynamic_cast<CharacterThumbnail*>(list[i]->thumbnail.get()); };
    ASSERT_NE(cell(1), nullptr);
    EXPECT_TRUE(cell(0)->m_goSelect.get()->activeSelf());
    EXPECT_TRUE(cell(1)->m_goLock.get()->activeSelf());
    EXPECT_FALSE(cell(2)->m_goLock.get()->activeSelf());

    // Not owned: nothing changes and the popup stays.
    h.frame(30);  // the pop-in is over
    EXPECT_NE(cell(0)->m_thumbnail.get()->sprite, nullptr);
    // The click does land on the cell; it is the missing ownership that makes it do nothing.
    ASSERT_TRUE(h.click(cell(1)->sceneObject()));
    h.frame();
    EXPECT_TRUE(list[0]->select);
    EXPECT_FALSE(list[1]->select);
    EXPECT_EQ(topName(), "Popup SelectCharacter(Clone)");

    ASSERT_TRUE(h.click(cell(2)->sceneObject()));
    h.frame(3);
    EXPECT_FALSE(list[0]->select);
    EXPECT_TRUE(list[2]->select);
    EXPECT_EQ(characters->m_SelectCharacterData, list[2]);
    EXPECT_EQ(lobby()->m_SelectCharacterData, list[2]);
    EXPECT_TRUE(popups().empty());
    ASSERT_NE(lobby()->m_nowModel.get(), nullptr);
    EXPECT_NE(lobby()->m_nowModel.get(), firstModel);
    // The old model is switched off and not destroyed, which is what allows it to be used again
    // below.
    EXPECT_FALSE(firstModel->activeSelf());

    // Back to the first: its model is the one made before.
    list[2]->select = false;
    list[0]->select = true;
    // The flags were changed by hand, without the popup, so the lobby has to be told to look at
    // the selection again.
    lobby()->ApplyCharacterModel();
    EXPECT_EQ(lobby()->m_nowModel.get(), firstModel);
    EXPECT_TRUE(firstModel->activeSelf());
}

TEST_F(LobbyPopups, TheRunnerTapOpensItsPopupOnlyAFifthOfASecondAfterThePopupsClosed) {
    openLobby();
    // Twenty frames are about 0.31 s, which is past the delay, so the first tap is not held back.
    h.frame(20);
    tapRunner();
    EXPECT_TRUE(h.logged("hit : CharacterPanel"));
    ASSERT_EQ(topName(), "Popup SelectCharacter(Clone)");
    GameModelSelectCharacter::Instance()->Close();
    h.frame(3);
    ASSERT_TRUE(popups().empty());
    h.clearLog();
    // Three frames since the close and two for the tap come to about 0.08 s. The missing log line
    // shows that the ray was not even cast, so the tap is not merely ignored later on.
    tapRunner();  // within 0.2 s of the close
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(h.logged("hit : CharacterPanel"));
    h.frame(13);  // 0.2 s at 64 frames a second
    tapRunner();
    EXPECT_EQ(topName(), "Popup SelectCharacter(Clone)");

    // The battle button lies over the runner's panel: its tap is the menu's alone.
    GameModelSelectCharacter::Instance()->Close();
    // With no medal the battle button raises its dialog at once, without a server, so a single
    // popup proves that the runner's own did not open as well.
    setMedals(0);
    h.frame(20);
    h.clearLog();
    tapBattle();
    h.frame();
    EXPECT_FALSE(h.logged("hit : CharacterPanel"));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(dialogText(), table->GetString("STR_NOMEDAL_GOSHOP"));
}

}  // namespace
