// Key state, the injectable wall clock and the seeded random source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

using engine::KeyCode;

TEST(Input, DownAndUpHoldForExactlyOneFrame) {
    engine::Input input;
    input.queueKey(KeyCode::Space, true);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.getKey("space"));
    // A frame without new events ends the "down" report but leaves the key held.
    input.beginFrame();
    EXPECT_FALSE(input.getKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.getKey(KeyCode::Space));
    input.queueKey(KeyCode::Space, false);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("space"));
    EXPECT_FALSE(input.getKey(KeyCode::Space));
    input.beginFrame();
    EXPECT_FALSE(input.getKeyUp(KeyCode::Space));
}

// Each frame's events ('D' press, 'U' release, in order) against what the frame reports:
// "DUH" for down, up and held, '.' where it is not.
TEST(Input, AKeyChangesAtMostOnceAFrameSoNoTapIsLost) {
    struct Case {
        const char* name;
        std::vector<std::string> events;
        std::vector<std::string> reported;
    };
    // An empty string is a frame without new events, in which changes held back can come out. With
    // "DUD" the first frame takes the press; the release waits for the second and the second press
    // for the third. An event that changes nothing, such as the second press in "DD" or the
    // release of a key not held, uses up no frame.
    const std::vector<Case> cases = {
        {"tap within one frame", {"DU", "", ""}, {"D.H", ".U.", "..."}},
        {"press, release next frame", {"D", "U", ""}, {"D.H", ".U.", "..."}},
        {"tap and press within one frame", {"DUD", "", "", ""}, {"D.H", ".U.", "D.H", "..H"}},
        {"two taps in two frames", {"DU", "DU", "", "", ""}, {"D.H", ".U.", "D.H", ".U.", "..."}},
        {"release and press again within one frame", {"D", "", "UD", ""}, {"D.H", "..H", ".U.", "D.H"}},
        {"repeated presses and releases", {"DD", "UU", ""}, {"D.H", ".U.", "..."}},
        {"a release of a key not held", {"U", "D"}, {"...", "D.H"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Input for each case, so that no held key or waiting event carries over.
        engine::Input input;
        std::vector<std::string> reported;
        for (const std::string& frame : c.events) {
            for (char e : frame) input.queueKey(KeyCode::Escape, e == 'D');
            input.beginFrame();
            // The empty string in front makes each '+' append a character; without it the first
            // characters would be added as numbers.
            reported.push_back(std::string() + (input.getKeyDown(KeyCode::Escape) ? 'D' : '.') +
                               (input.getKeyUp(KeyCode::Escape) ? 'U' : '.') + (input.getKey(KeyCode::Escape) ? 'H' : '.'));
        }
        EXPECT_EQ(reported, c.reported);
    }

    // One key's tap does not hold back another key.
    engine::Input input;
    input.queueKey(KeyCode::Escape, true);
    input.queueKey(KeyCode::Escape, false);
    input.queueKey(KeyCode::Space, true);
    // Escape's release has to wait for the next frame, yet Space, queued behind it, goes down in
    // this one.
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.getKeyDown(KeyCode::Space));
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp(KeyCode::Escape));
    EXPECT_TRUE(input.getKey(KeyCode::Space));
}

// Text editing takes every press and auto-repeat of an editing key and every typed text, in
// order, while the key state keeps its once-a-frame rule and ignores the repeats.
TEST(Input, TextEditsKeepEveryEditingKeyAndTextInOrder) {
    engine::Input input;
    input.queueText("가");
    input.queueText("b");
    // These five events yield three edits, for the press, the repeat and the second press; a
    // release yields none. The key state spreads them over three frames: down, up, down again.
    input.queueKey(KeyCode::Backspace, true);
    input.queueKeyRepeat(KeyCode::Backspace);
    input.queueKey(KeyCode::Backspace, false);
    input.queueKey(KeyCode::Backspace, true);
    input.queueKey(KeyCode::Backspace, false);
    input.queueKey(KeyCode::A, true);  // not an editing key: its character comes as text
    input.queueText("a");
    input.queueKey(KeyCode::Home, true);
    input.beginFrame();
    // Writes a text edit in quotes and a key edit as its number; KeyCode::None marks an edit that
    // carries text.
    auto described = [&] {
        std::vector<std::string> out;
        for (const auto& e : input.textEdits())
            out.push_back(e.key == KeyCode::None ? "'" + e.text + "'" : std::to_string(static_cast<int>(e.key)));
        return out;
    };
    // Texts queued with no editing key between them join into one edit, so "가" and "b" arrive
    // together while "a", typed after the Backspaces, stands alone.
    EXPECT_EQ(described(), (std::vector<std::string>{"'가b'", "8", "8", "8", "'a'", "278"}));
    EXPECT_TRUE(input.getKeyDown(KeyCode::Backspace));
    input.beginFrame();
    // Edits last one frame and are not held back, unlike the key changes checked next.
    EXPECT_TRUE(described().empty());
    EXPECT_TRUE(input.getKeyUp(KeyCode::Backspace));
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown(KeyCode::Backspace));  // the second tap, a frame later
    // A repeat of a held key changes no key state.
    input.queueKeyRepeat(KeyCode::Home);
    // Home was pressed before the first frame and never released, so it still counts as held.
    input.beginFrame();
    EXPECT_FALSE(input.getKeyDown(KeyCode::Home));
    EXPECT_TRUE(input.getKey(KeyCode::Home));
    // The repeat does give an edit, so a held Home keeps acting on the text.
    EXPECT_EQ(described(), std::vector<std::string>{"278"});
}

TEST(Input, NamesAxesAndButtons) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    for (Case c : {Case{"left", KeyCode::LeftArrow}, Case{"right", KeyCode::RightArrow}, Case{"space", KeyCode::Space},
                   Case{"escape", KeyCode::Escape}, Case{"a", KeyCode::A}, Case{"7", KeyCode::Alpha7}}) {
        auto code = engine::keyCodeFromName(c.name);
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(*code, c.code) << c.name;
    }
    EXPECT_FALSE(engine::keyCodeFromName("no such key"));

    engine::Input input;
    input.queueKey(KeyCode::LeftArrow, true);
    input.queueKey(KeyCode::Escape, true);
    input.beginFrame();
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -1.0f);
    // An axis without a pressed key reads 0, and so does an unknown axis name; an unknown key name
    // below reads as not held. Neither is an error.
    EXPECT_EQ(input.getAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(input.getAxisRaw("Nothing"), 0.0f);
    EXPECT_TRUE(input.getButtonDown("Cancel"));
    EXPECT_FALSE(input.getButton("Submit"));
    EXPECT_FALSE(input.getKey("unknown"));
}

TEST(WallClock, FixedClockGivesLocalDateInItsZone) {
    // The last argument is the offset from UTC of the time given. 23:30 at +540 minutes is 14:30
    // UTC, so the two clocks share one instant and differ only in their zone.
    auto instant = engine::FixedWallClock::at(2026, 12, 31, 23, 30, 0, std::chrono::minutes(540));
    engine::FixedWallClock seoul(instant, std::chrono::minutes(540));
    engine::FixedWallClock utc(instant);
    EXPECT_EQ(seoul.dayOfMonth(), 31);
    EXPECT_EQ(seoul.localNow().hour, 23);
    EXPECT_EQ(utc.localNow().hour, 14);
    // 23:30 plus an hour is 00:30 on 1 January, which carries over day, month and year at once.
    seoul.advance(std::chrono::hours(1));
    auto next = seoul.localNow();
    EXPECT_EQ(next.year, 2027);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.day, 1);
}

TEST(WallClock, RunUsesTheInjectedClock) {
    engine::testing::Harness h;
    h.runtime().setWallClock(std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2027, 3, 9)));
    // The shared clock must answer from the one handed to the runtime, not from the system's.
    EXPECT_EQ(engine::WallClock::shared().dayOfMonth(), 9);
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // Every draw moves the generator on, so both must make the same calls in the same order to
        // stay equal. The integer range leaves out its upper end: 0 to 4 gives 0, 1, 2 or 3. The
        // float range may reach its end.
        int x = a.range(0, 4);
        EXPECT_EQ(x, b.range(0, 4));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 4);
        float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // A range with equal ends gives that value, although an upper end left out would make it
    // empty.
    EXPECT_EQ(a.range(5, 5), 5);
}
