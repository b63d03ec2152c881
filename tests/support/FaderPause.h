#pragma once
// The game handler's pause and freeze, each on its own, for the faders' tests. PauseGame(true)
// also freezes the game handler's time, which would hold a fade by itself; after an unbalanced
// PauseGame(false) the pause leaves the freeze count at 0, so only a fader's own pause check
// can stop it. pauseOnly(false) ends the pause and puts the count back.

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "framework/legacy/GameHandler.h"

namespace testsupport {

inline void pauseOnly(bool on) {
    GameHandler::PauseGame(false);
    if (on) GameHandler::PauseGame(true);
    else GameHandler::FreezeTime(true);
}

// Runs `frames` frames under a pause alone, then as many under a freeze alone: after each the
// fade still runs (`running`) and its `value` has not moved.
template <class Value, class Running>
void expectHeldUnderPauseAndFreeze(engine::testing::Harness& h, int frames, Value value, Running running) {
    const float before = value();
    pauseOnly(true);
    ASSERT_TRUE(GameHandler::IsGamePaused());
    ASSERT_GT(GameHandler::TimeFactor(), 0.0f);
    h.frame(frames);
    EXPECT_FLOAT_EQ(value(), before) << "under a pause";
    EXPECT_TRUE(running()) << "under a pause";
    pauseOnly(false);
    GameHandler::FreezeTime(true);
    h.frame(frames);
    EXPECT_FLOAT_EQ(value(), before) << "under a freeze";
    EXPECT_TRUE(running()) << "under a freeze";
    GameHandler::FreezeTime(false);
}

// A linear flash of 1 s from `from` to `to` at 1/64 s a frame, asked for just now (a frame of
// preparation, 32 frames there, 32 back): on each leg a pause and a freeze hold it where it is,
// without a turn on the way there or an end on the way back, and it ends on time at `from`.
template <class Value, class Fading, class Flash>
void expectFlashHeldOnBothLegs(engine::testing::Harness& h, float from, float to, Value value, Fading fading,
                               Flash flash) {
    const auto at = [&](float share) { return from + (to - from) * share; };
    h.frame();
    h.frame(16);
    EXPECT_FLOAT_EQ(value(), at(0.5f));
    expectHeldUnderPauseAndFreeze(h, 40, value, [&] { return fading() && flash(); });
    h.frame(16);
    EXPECT_FLOAT_EQ(value(), to);  // the turn
    EXPECT_FALSE(flash());
    h.frame(8);
    EXPECT_FLOAT_EQ(value(), at(0.75f));
    expectHeldUnderPauseAndFreeze(h, 40, value, fading);
    h.frame(23);
    EXPECT_TRUE(fading());
    h.frame();
    EXPECT_FLOAT_EQ(value(), from);
    EXPECT_FALSE(fading());
}

}  // namespace testsupport
