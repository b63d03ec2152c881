// The game controller: the opening, the drain schedule, the end of an energy game, the pause,
// the energy clamps, the combo boost and the star distances.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "framework/popups/PopupComponents.h"
#include "game/play/GamePause.h"
#include "game/question/QuestionResult.h"
#include "tests/game/play/PlayFixture.h"

using namespace play_test;

namespace {

// Drives a real game scene frame by frame through the fixture and compares the controller's public
// fields with values worked out by hand. Nearly every test creates a fixture, calls managers(),
// then build(), and then steps frames until the state it needs. From there a test either writes
// fields such as fEnergy directly or calls the controller's operations, and reads the result back.
// The step is 1/64 second, which binary floating point holds exactly, so many clock values can be
// compared for equality instead of within a tolerance.
constexpr double kStep = 1.0 / 64.0;

// Looks at direct children only and compares the full name, so a caller has to include the
// "(Clone)" suffix of an instantiated object. The parent is dereferenced unchecked and must exist.
bool hasChildWith(SceneObject* parent, const char* name) {
    for (std::size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->name() == name) return true;
    return false;
}

}  // namespace

// Frame 1 is the controller's first frame (its start and first step). A state reached during a
// frame acts in the next one.
TEST(GameControl, OpeningTimingsAndExactlyOneFirstQuestionEvent) {
    PlayFixture f;
    f.managers();
    f.build();
    // The counter is a global shared between tests, so it is cleared before the probe that raises
    // it is attached.
    g_startWordEvents = 0;
    SceneObject::create("Probe")->addComponent<StartWordProbe>();

    std::map<GAME_STATE, int> firstFrame;
    int readyAt = 0, goAt = 0;
    // Starts as true so that the final check can pass only if the bubble was really seen inactive
    // at frame 195.
    bool bubbleAtFirstQuestion = true;
    for (int frame = 1; frame <= 64 * 12; ++frame) {
        f.h.frame();
        // try_emplace leaves an existing entry alone, so the map keeps the first frame of a state
        // however long the state lasts.
        firstFrame.try_emplace(f.game->gameState, frame);
        if (!readyAt && hasChildWith(f.game->m_goParentDisplayReadyGo.get(), "Ready(Clone)")) readyAt = frame;
        if (!goAt && hasChildWith(f.game->m_goParentDisplayReadyGo.get(), "Go(Clone)")) goAt = frame;
        if (frame == 195) bubbleAtFirstQuestion = f.game->m_goSpeechBubble.get()->activeSelf();
    }
    // The waits follow from the frame numbers: READY comes after 64 frames (1 s), GO 96 frames
    // after READY_WAIT (1.5 s), and START_WORD 32 frames after GO_WAIT (0.5 s).
    const std::vector<std::pair<GAME_STATE, int>> expected = {
        {GAME_STATE::WAIT, 1},         {GAME_STATE::READY, 64},    {GAME_STATE::READY_WAIT, 65},
        {GAME_STATE::GO, 161},         {GAME_STATE::GO_WAIT, 162}, {GAME_STATE::START_WORD, 194},
        {GAME_STATE::GAME_PROCESS, 195},
    };
    for (auto [state, frame] : expected) {
        SCOPED_TRACE(engine::EnumValue(state).name());
        ASSERT_TRUE(firstFrame.count(state));
        EXPECT_EQ(firstFrame[state], frame);
    }
    // One frame after READY was reached at 64, because the state creates its sign when it acts.
    // The Go sign follows GO at 161 in the same way.
    EXPECT_EQ(readyAt, 65);
    EXPECT_EQ(goAt, 162);
    EXPECT_EQ(g_startWordEvents, 1);
    // The clock starts to fall in the frame after GAME_PROCESS is entered: 768 - 195 = 573 steps
    // of 1/64 s leave 120 - 8.953125 = 111.046875 s.
    EXPECT_EQ(f.game->fGameTime, static_cast<float>(120.0 - (64 * 12 - 195) * kStep));
    EXPECT_EQ(f.game->textDesc.get()->text(), "Energy");
    EXPECT_FALSE(bubbleAtFirstQuestion);
}

TEST(GameControl, StartShowsStarDistancesAndTheHelpBubble) {
    struct Case {
        bool finalSection;
        std::vector<std::string> labels;
        float clock;
    };
    // A final section has three times the distances and three times the clock of an ordinary one:
    // 1500 m against 500 m, 360 s against 120 s.
    for (const Case& c : {Case{false, {"500m", "600m", "700m"}, 120}, Case{true, {"1500m", "1800m", "2100m"}, 360}}) {
        SCOPED_TRACE(c.finalSection);
        PlayFixture f;
        f.managers();
        f.build({.finalSection = c.finalSection});
        f.h.frame();
        EXPECT_EQ(f.game->m_textDistanceStar1.get()->text(), c.labels[0]);
        EXPECT_EQ(f.game->m_textDistanceStar2.get()->text(), c.labels[1]);
        EXPECT_EQ(f.game->m_textDistanceStar3.get()->text(), c.labels[2]);
        EXPECT_EQ(f.game->m_textBubble.get()->text(), "i will\nhelp you");
        ASSERT_TRUE(f.runUntil(GAME_STATE::GAME_PROCESS));
        EXPECT_EQ(f.game->fMaxGameTime, c.clock);
        // The default game of the fixture begins with an empty energy bar, unlike the energy game
        // further down, which begins with 30.
        EXPECT_EQ(f.game->fEnergy, 0.0f);
    }
}

// The drain multiplier rises by 0.2 at each whole minute the clock passes.
TEST(GameControl, DrainScheduleOfOrdinaryAndFinalGames) {
    struct Point {
        float secondsLeft;
        float step;
    };
    struct Case {
        bool finalSection;
        std::vector<Point> points;
    };
    // The sample points lie at least a second away from a whole minute, so neither rounding nor
    // the extra frame run for the drain check can push a sample over a boundary. In the final game
    // 299 s is past one minute mark and gives 1.2, while 59 s is past five and gives 2.0.
    const Case cases[] = {
        {false, {{119, 1.0f}, {61, 1.0f}, {59, 1.2f}, {1, 1.2f}}},
        {true, {{359, 1.0f}, {301, 1.0f}, {299, 1.2f}, {239, 1.4f}, {179, 1.6f}, {119, 1.8f}, {59, 2.0f}, {1, 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finalSection);
        PlayFixture f;
        f.managers();
        f.build({.finalSection = c.finalSection});
        ASSERT_TRUE(f.runUntil(GAME_STATE::GAME_PROCESS));
        for (const Point& p : c.points) {
            SCOPED_TRACE(p.secondsLeft);
            while (f.game->fGameTime > p.secondsLeft) f.h.frame();
            // A tolerance is needed because 0.2 has no exact binary form and the multiplier is a
            // float.
            EXPECT_NEAR(f.game->fDecreaseEnergyStep, p.step, 1e-4);
            // One frame's drain at this step: 0.5 energy per second times the multiplier.
            f.game->fEnergy = 20.0f;
            f.h.frame();
            // At multiplier 1.2 one frame takes 0.5 * 1.2 / 64 = 0.009375. Starting from 20 keeps
            // the result well clear of both clamps, which would hide the true drain.
            EXPECT_NEAR(20.0f - f.game->fEnergy, 0.5f * p.step * kStep, 1e-5);
            f.game->fEnergy = 0.0f;
        }
        while (f.game->gameState == GAME_STATE::GAME_PROCESS) f.h.frame();
        // The last step must land on exactly zero, with no negative remainder left on the clock.
        EXPECT_EQ(f.game->fGameTime, 0.0f);
        EXPECT_TRUE(f.game->IsGameOver());
    }
}

TEST(GameControl, AnEnergyGameEndsTheFrameAfterTheEnergyRunsOut) {
    PlayFixture f;
    f.managers();
    f.build({.style = GAME_STYLE::Always_Run_Base});
    ASSERT_TRUE(f.runUntil(GAME_STATE::GAME_PROCESS));
    EXPECT_EQ(f.game->fEnergy, 30.0f);
    // Less than one frame's drain of 0.5 / 64, about 0.0078, so the next frame has to clamp at 0
    // instead of going negative.
    f.game->fEnergy = 0.001f;
    f.h.frame();
    EXPECT_EQ(f.game->fEnergy, 0.0f);
    // The frame that empties the bar does not end the game. The next frame moves to GAME_RESULT,
    // and the one after that opens the popup and waits.
    EXPECT_EQ(f.game->gameState, GAME_STATE::GAME_PROCESS);
    f.h.frame();
    EXPECT_EQ(f.game->gameState, GAME_STATE::GAME_RESULT);
    f.h.frame();
    EXPECT_EQ(f.game->gameState, GAME_STATE::GAME_RESULT_WAIT);
    // Shows that the energy ended the game, since most of the 120 s were still left.
    EXPECT_GT(f.game->fGameTime, 100.0f);
    EXPECT_NE(f.popup<GameResult>(), nullptr);
}

TEST(GameControl, AnAnswerGameWithoutEnergyRunsUntilTheClockEnds) {
    PlayFixture f;
    f.managers();
    f.build();
    ASSERT_TRUE(f.runUntil(GAME_STATE::GAME_PROCESS));
    // About 20 s remain after this, so the limit of 64 * 30 frames (30 s) below is enough to reach
    // the end without waiting forever on a stuck clock.
    f.h.advance(100.0);
    EXPECT_EQ(f.game->gameState, GAME_STATE::GAME_PROCESS);
    ASSERT_TRUE(f.runUntil(GAME_STATE::GAME_RESULT_WAIT, 64 * 30));
    EXPECT_EQ(f.game->fGameTime, 0.0f);
}

// The pause stops time only once the pop-in has landed on scale 1; while it holds, the opening
// timer, the clock, the energy and delayed calls stand still; the return restarts them.
TEST(GameControl, PauseFreezesTheGameOnlyAfterThePopInLanded) {
    struct Case {
        const char* name;
        GAME_STATE pauseIn;
    };
    for (const Case& c : {Case{"opening", GAME_STATE::READY_WAIT}, Case{"game", GAME_STATE::GAME_PROCESS}}) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        f.managers();
        f.build();
        ASSERT_TRUE(f.runUntil(c.pauseIn));
        // Moves into the middle of the state, so the timers compared later are already running
        // when the pause is opened.
        f.h.frame(10);
        f.game->fEnergy = 12.0f;
        f.game->ShowGamePause();
        GamePause* pause = f.popup<GamePause>();
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->m_blackScreen.get(), f.game->m_blackScreen.get());
        int frames = 0;
        // The frame limit turns a pop-in that never stops time into a failed assertion instead of
        // an endless loop.
        while (engine::Time::timeScale() > 0.0f && frames < 200) {
            f.h.frame();
            ++frames;
        }
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        // The ease (0.15 s up to 1.1, 0.1 s back) passes scale 1 on its way up; time stops
        // only after it has come back and settled there.
        EXPECT_GT(frames, 16);
        EXPECT_EQ(pause->sceneObject()->transform().localScale.x, 1.0f);
        EXPECT_EQ(pause->sceneObject()->transform().localScale.y, 1.0f);
        EXPECT_TRUE(pause->m_isTimeScaleConvert);

        bool called = false;
        // A delay of 0.05 s would run out many times over in the 5 s below if delayed calls
        // ignored the time scale.
        f.game->invoke("probe", 0.05, [&called] { called = true; });
        // Read after time has stopped, because the game goes on running while the popup eases in.
        const float clock = f.game->fGameTime, energy = f.game->fEnergy, opening = f.game->fReadyGoTime;
        const GAME_STATE state = f.game->gameState;
        f.h.advance(5.0);
        EXPECT_EQ(f.game->fGameTime, clock);
        EXPECT_EQ(f.game->fEnergy, energy);
        EXPECT_EQ(f.game->fReadyGoTime, opening);
        EXPECT_EQ(f.game->gameState, state);
        EXPECT_FALSE(called);

        // Copied before the return so that the object itself can be followed: the handle yields
        // null once the screen is destroyed.
        engine::Handle<SceneObject> black = f.game->m_blackScreen;
        pause->OnClickedReturnGame();
        f.h.frame();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(black.get(), nullptr);
        EXPECT_EQ(f.popup<GamePause>(), nullptr);
        f.h.advance(0.2);
        EXPECT_TRUE(called);
        // In the opening case the game is still in READY_WAIT at this point, so its clock has not
        // begun to fall and cannot be compared this way.
        if (c.pauseIn == GAME_STATE::GAME_PROCESS) {
            EXPECT_LT(f.game->fGameTime, clock);
        }
    }
}

TEST(GameControl, ExitFromThePauseRestoresTimeAndLeavesWithoutSaving) {
    for (WORD_TYPE type : {WORD_TYPE::StageSection, WORD_TYPE::Custom}) {
        SCOPED_TRACE(engine::EnumValue(type).name());
        PlayFixture f;
        // Both possible targets are registered, so a wrong choice shows up as a wrong scene name.
        f.h.runtime().scenes().registerScene("StageSection", 2, [](engine::Scene&) {});
        f.h.runtime().scenes().registerScene("CustomWord", 3, [](engine::Scene&) {});
        f.managers();
        f.build({.type = type});
        ASSERT_TRUE(f.runUntil(GAME_STATE::GAME_PROCESS));
        f.game->ShowGamePause();
        while (engine::Time::timeScale() > 0.0f) f.h.frame();
        // A file that does not exist reads as an empty string here, so the comparison after the
        // exit also holds when there was nothing saved before.
        const std::string before = f.h.runtime().dataFolder().readFile("StageSectionInfo.xml").value_or("");
        f.popup<GamePause>()->OnClickedExitGame();
        // Checked before the next frame runs: the time scale is global, and the next scene would
        // stand still if it stayed at 0.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        f.h.frame();
        EXPECT_EQ(f.h.runtime().scenes().activeScene()->name(), type == WORD_TYPE::Custom ? "CustomWord" : "StageSection");
        EXPECT_EQ(f.h.runtime().dataFolder().readFile("StageSectionInfo.xml").value_or(""), before);
    }
}

TEST(GameControl, EnergyOperationsClampAndMoveTheBar) {
    struct Case {
        float start;
        bool add;
        float amount;
        float expected;
    };
    // The range is 0 to 30: 29 + 3 stops at 30 and 0.5 - 1 stops at 0. No frame is run between the
    // cases, so no drain mixes into the results.
    const Case cases[] = {
        {30, true, 5, 30}, {29, true, 3, 30}, {10, true, 7, 17}, {10, false, 1, 9}, {0.5f, false, 1, 0}, {1, false, 1, 0},
    };
    PlayFixture f;
    f.managers();
    f.build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        f.game->fEnergy = c.start;
        if (c.add)
            f.game->AddEnergy(c.amount);
        else
            f.game->SubEnergy(c.amount);
        EXPECT_EQ(f.game->fEnergy, c.expected);
        EXPECT_FLOAT_EQ(f.slider->value(), c.expected / 30.0f);
    }
}

TEST(GameControl, ComboBoostResetsToThreeSecondsAndEndsOnOne) {
    PlayFixture f;
    f.managers();
    f.build();
    // The timer of construction runs out one second after the start.
    f.h.frame(63);
    EXPECT_GT(f.game->fComboTime, 0.0f);
    f.h.frame();
    EXPECT_EQ(f.game->fComboTime, 0.0f);
    EXPECT_EQ(f.game->fComboSpeed, 1.0f);

    // A second boost sets the timer to 3 s and does not add to the 0.5 s left, which would give
    // 3.5. The 2.9 s that follow reach past the first boost's end, so the speed is still 2 only
    // because of the reset.
    f.game->ComboCompleteStart();
    EXPECT_EQ(f.game->fComboSpeed, 2.0f);
    f.h.advance(2.5);
    f.game->ComboCompleteStart();  // 0.5 s before the first would end
    EXPECT_EQ(f.game->fComboTime, 3.0f);
    f.h.advance(2.9);
    EXPECT_EQ(f.game->fComboSpeed, 2.0f);
    f.h.advance(0.2);
    EXPECT_EQ(f.game->fComboSpeed, 1.0f);
    EXPECT_EQ(f.game->fComboTime, 0.0f);
}

TEST(GameControl, DistanceOfAStarCount) {
    struct Case {
        bool finalSection;
        int stars;
        float metres;
    };
    // Counts outside 1 to 3 give 500 even in a final section, where one star already needs 1500.
    const Case cases[] = {
        {false, 0, 500}, {false, 1, 500},  {false, 2, 600},  {false, 3, 700},  {false, -1, 500},
        {true, 0, 500},  {true, 1, 1500}, {true, 2, 1800}, {true, 3, 2100}, {true, 4, 500},
    };
    PlayFixture f;
    f.managers();
    f.build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + (c.finalSection ? " final" : ""));
        // The section kind is read from the tables at the time of the call, so one built game
        // serves both kinds.
        f.tables->m_isChallengeAllSection = c.finalSection;
        EXPECT_EQ(f.game->GetDistanceByStarCount(c.stars), c.metres);
    }
}

TEST(GameControl, ReadyAndGoSignsFadeAwayOnTheirOwn) {
    PlayFixture f;
    f.managers();
    f.build();
    ASSERT_TRUE(f.runUntil(GAME_STATE::READY_WAIT));
    SceneObject* parent = f.game->m_goParentDisplayReadyGo.get();
    ASSERT_EQ(parent->childCount(), 1u);
    SceneObject* sign = parent->child(0);
    EXPECT_NE(sign->getComponent<QuestionResult>(), nullptr);
    EXPECT_NE(sign->getComponent<PopupEase>(), nullptr);
    EXPECT_EQ(sign->getComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(0, 0));
    // Long enough for the Go sign, created about 1.5 s later, to come and go as well. The sign
    // pointer above must not be used after this, as its object is gone.
    f.h.advance(5.0);
    EXPECT_EQ(parent->childCount(), 0u);
}
