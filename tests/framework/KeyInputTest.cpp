// The key watcher, named controls and command sequences.

#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/testing/Harness.h"
#include "framework/input/CommandInputController.h"
#include "framework/input/ControlHandler.h"
#include "framework/events/EventManager.h"
#include "framework/input/KeyEventManager.h"
#include "framework/utility/Pair.h"

using engine::KeyCode;
using engine::testing::Harness;

namespace {
// Drives the key watcher, the named controls and the command sequences with simulated keys and
// stepped frames. The watcher notices a change when a frame runs, so a test presses or releases a
// key, steps a frame and then compares. Notices from all three listeners go into one list, which
// therefore also shows their order. The later tests use no fixture and make their own harness.
struct KeyWatcherTest : ::testing::Test {
    Harness h;  // 1/64 s a frame, so whole seconds are reached exactly
    KeyEventManager* keys = KeyEventManager::Instance();
    std::vector<std::string> notices;

    // Kept apart from setup so that a test can act before anyone listens; earlier changes leave no
    // trace in notices.
    void listen() {
        keys->OnKeyDown().add([this](int k) { notices.push_back("down " + std::to_string(k)); });
        keys->OnKeyUp().add([this](int k) { notices.push_back("up " + std::to_string(k)); });
        keys->OnKeyPress().add([this](int k) { notices.push_back("press " + std::to_string(k)); });
    }
    // Holds the key for `seconds` of game time, from the frame it goes down to the frame it goes up.
    void hold(KeyCode key, double seconds) {
        h.pressKey(key);
        h.frame();
        // The frame that saw the key go down is subtracted. For 0.5 s, 31 more frames run here and
        // the release is seen in the next one, 32 frames or 32/64 s after the press.
        h.frame(static_cast<int>(seconds * 64) - 1);
        h.releaseKey(key);
        h.frame();
    }
};
}  // namespace

TEST_F(KeyWatcherTest, ReleaseWithinTheCaptureTimeIsAPress) {
    struct Case {
        double held;
        std::vector<std::string> expected;
    };
    keys->addEventKey(27);
    listen();
    // The limit itself still counts: 1.0 s gives a press, while 1.5 s gives just the down and the
    // up.
    for (const Case& c : {Case{0.5, {"down 27", "up 27", "press 27"}}, Case{1.0, {"down 27", "up 27", "press 27"}},
                          Case{1.5, {"down 27", "up 27"}}}) {
        SCOPED_TRACE(c.held);
        // The cases share one key and its listeners, so notices of the previous case must go
        // first.
        notices.clear();
        hold(KeyCode::Escape, c.held);
        EXPECT_EQ(notices, c.expected);
    }
}

TEST_F(KeyWatcherTest, QuickTapsWithinAFrameEachCountOnce) {
    keys->addEventKey(27);
    listen();
    for (int tap = 0; tap < 2; ++tap) {
        h.pressKey(KeyCode::Escape);
        // Pressed and released before any frame runs, so the watcher has to report both changes
        // from a single frame.
        h.releaseKey(KeyCode::Escape);
        // The two extra frames would reveal a notice that is repeated.
        h.frame(3);
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"down 27", "up 27", "press 27", "down 27", "up 27", "press 27"}));
}

TEST_F(KeyWatcherTest, OnlyRegisteredKeysOnceEachAndStateWithoutListeners) {
    keys->addEventKeys({27, 27, 32});
    // 27 was given twice but takes one entry; 32 is the other.
    ASSERT_EQ(keys->keyDic().size(), 2u);
    h.pressKey(KeyCode::Escape);
    h.pressKey(KeyCode::A);
    h.frame();
    EXPECT_EQ(keys->keyDic()[0].second.one, KeyEventManager::KEY_STATE::DOWN);
    // Next to the state stands the time of the change, kept up to date even though nobody listens.
    EXPECT_FLOAT_EQ(keys->keyDic()[0].second.two, static_cast<float>(h.runtime().time()));
    listen();
    // A was not registered, so its release gives no notice, and Escape is still held and has not
    // changed.
    h.releaseKey(KeyCode::A);
    h.frame();
    EXPECT_TRUE(notices.empty());
}

TEST_F(KeyWatcherTest, QuitDropsKeysAndListeners) {
    keys->addEventKey(27);
    listen();
    h.runtime().requestQuit();
    h.frame();
    EXPECT_TRUE(keys->keyDic().empty());
    EXPECT_TRUE(keys->OnKeyDown().empty());
}

// No fixture here, because its keys member would create the watcher by itself.
TEST(KeyWatcher, CreatedWhenTheApplicationInitialises) {
    Harness h;
    EventManager::Instance();
    EXPECT_NE(KeyEventManager::existing(), nullptr);
    EXPECT_NE(h.runtime().findObject("[New KeyEventManager Instance]"), nullptr);
}

TEST(CommandInput, SequenceMustBeEnteredWithinTheLimit) {
    Harness h;
    CommandInputController c(2.0f, {1, 2, 3});
    EXPECT_FALSE(c.input(1));
    EXPECT_FALSE(c.input(2));
    // Completing the sequence also resets it, so the next input is compared with the first command
    // again.
    EXPECT_TRUE(c.input(3));

    EXPECT_FALSE(c.input(1));
    EXPECT_FALSE(c.input(2));
    // 2.5 s is beyond the limit of 2, so the two commands entered so far no longer count.
    h.advance(2.5);
    EXPECT_FALSE(c.input(3));  // taken as a new first command, which does not match 1

    EXPECT_FALSE(c.input(2));  // wrong first command
    EXPECT_FALSE(c.input(1));
    EXPECT_FALSE(c.input(2));
    EXPECT_TRUE(c.input(3));

    CommandInputController empty(1.0f, {});
    // With no commands to wait for, any input completes the sequence.
    EXPECT_TRUE(empty.input(9));
}

TEST(Controls, NamedKeysButtonsAndAxes) {
    Harness h;
    EXPECT_EQ(ControlHandler::GetAxis(""), 0.0f);
    EXPECT_FALSE(ControlHandler::IsPressed(""));
    h.pressKey(KeyCode::RightArrow);
    h.pressKey(KeyCode::Space);
    h.frame();
    EXPECT_EQ(ControlHandler::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(ControlHandler::IsPressed("space", InputHandling::KEY_DOWN));
    EXPECT_TRUE(ControlHandler::IsPressed("Jump"));
    // The right arrow is still down, and IsHeld is true even with the up variant.
    EXPECT_TRUE(ControlHandler::IsHeld("right", InputHandling::KEY_UP));
    // An unknown name gives false instead of an error.
    EXPECT_FALSE(ControlHandler::IsPressed("missing", InputHandling::KEY_DOWN));
    h.releaseKey(KeyCode::Space);
    h.frame();
    // Jump is bound to Space, so its button goes up in the frame that sees the key released.
    EXPECT_TRUE(ControlHandler::IsPressed("Jump", InputHandling::BUTTON_UP));
}

TEST(PairShape, SettersChain) {
    Pair<int, float> p(1, 0.5f);
    // The second call must act on p itself; if setOne returned a copy, two would still be 0.5.
    p.setOne(3).setTwo(0.25f);
    EXPECT_EQ(p.one, 3);
    EXPECT_EQ(p.two, 0.25f);
}
