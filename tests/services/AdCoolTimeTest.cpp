// The ad cool-down: the catch-up on the time spent paused or closed, the count-down on game
// time, the label, a stored time that is no stamp, and the copies a second pass through the
// loading scene makes, which must not count or save anything.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdCoolTime.h"
#include "services/ads/AdCoolTimeManager.h"
#include "services/common/TimerTimeStamp.h"
#include "ServicesWorld.h"

using namespace std::chrono;

namespace {

// Each test gets its own World, which holds the scene, the preferences and a wall clock that can
// be set. Game time moves through w.h and wall time through w.clock, and a test in which both
// should pass moves each of them itself. The count-down follows the first, the catch-up after a
// pause the second.
struct AdCoolTimeTest : ::testing::Test {
    services_test::World w;
    QVMoneyManager* money = nullptr;

    void SetUp() override { money = w.money(); }
    // The manager is made on first use and then reused, so the cases of one test share it and its
    // state. Making another while one is registered would give a copy that does nothing.
    AdCoolTimeManager* manager() {
        if (!AdCoolTimeManager::Instance()) w.make<AdCoolTimeManager>("AdCoolTimeManager");
        return AdCoolTimeManager::Instance();
    }
    // A running cool-down with `left` seconds, as after a reward.
    AdCoolTimeManager* running(int left) {
        AdCoolTimeManager* m = manager();
        // The frame lets a new manager finish its start, with the catch-up from the stored keys,
        // before the values below are written. Set earlier, they could be changed by that
        // catch-up.
        w.h.frame();
        // The flag reads 0 while a cool-down runs and 1 once it is over.
        money->SetAdCoolTimeOver(0);
        // The seconds are written straight into the field. The part of a second already gathered
        // in m_fCheckTime is left as it was, so a test that needs an exact start clears it itself.
        m->m_nAdCheckSeconds = left;
        return m;
    }
    // Pausing saves the moment, resuming compares it with the clock, so the clock has to move
    // between the two calls. A negative duration stands for a clock that was set back.
    void awayFor(duration<double> away) {
        w.h.runtime().setPaused(true);
        w.clock->set(w.clock->now() + duration_cast<system_clock::duration>(away));
        w.h.runtime().setPaused(false);
    }
};

}  // namespace

TEST_F(AdCoolTimeTest, ResumeCatchesUpOnTheTimeAway) {
    // Whole seconds are paid, cut toward zero: 44.9 s away pays 44 and leaves 1, and -0.5 s pays
    // nothing and leaves 45. A clock set back by 300 s adds them, 45 + 300 = 345. When nothing is
    // left the flag turns to 1 and the seconds go back to 60, ready for the next cool-down.
    struct Case {
        const char* name;
        int flag;
        int left;
        double awaySeconds;
        int flagAfter;
        int leftAfter;
        bool displayAfter;
    } cases[] = {
        {"paused 30 s with 45 left", 0, 45, 30, 0, 15, true},
        {"a fraction of a second is not paid", 0, 45, 44.9, 0, 1, true},
        {"paused exactly the time left", 0, 45, 45, 1, 60, false},
        {"paused 2 minutes", 0, 45, 120, 1, 60, false},
        {"clock set back 5 minutes", 0, 45, -300, 0, 345, true},
        {"clock set back a fraction", 0, 45, -0.5, 0, 45, true},
        {"no cool-down: the seconds stay", 1, 37, 500, 1, 37, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdCoolTimeManager* m = running(c.left);
        money->SetAdCoolTimeOver(c.flag);
        // The test steps no frame between here and the checks, so the display flag is matched to
        // the case by hand. When the time away ends the cool-down, the resume itself has to clear
        // it.
        m->m_isDisplay = c.flag == 0;
        awayFor(duration<double>(c.awaySeconds));
        EXPECT_EQ(money->adCoolTimeOver(), c.flagAfter);
        EXPECT_EQ(m->adCoolTimeCheckSeconds(), c.leftAfter);
        EXPECT_EQ(m->isDisplay(), c.displayAfter);
        // Saved with the moment of the catch-up.
        EXPECT_EQ(w.prefs().getInt(AdCoolTimeManager::kKeyLastCheckSeconds), c.leftAfter);
        // Parse gives an optional, so a missing or unreadable stamp fails the comparison. After
        // the 44.9 s case the clock is off the whole second, so the text has to keep fractions to
        // match.
        EXPECT_EQ(TimerTimeStamp::Parse(w.prefs().getString(AdCoolTimeManager::kKeyLastTime)), w.clock->now());
    }
}

// There is no fixture here, because each case needs a World whose preferences are filled before
// the manager exists.
TEST(AdCoolTimeRestart, StartCatchesUpFromTheStoredKeys) {
    struct Case {
        const char* name;
        // An empty optional leaves the key out altogether, which is not the same as storing 0.
        // Without a time nothing is paid and 20 stays 20; without the seconds the count begins at
        // 60, so 10 s away leaves 50. Two centuries are 6,307,200,000 s, more than a 32-bit int
        // can hold, so the elapsed time must not be narrowed before it is compared with the
        // seconds left.
        std::optional<double> savedSecondsAgo;  // none: no "ad_lastTime" stored
        std::optional<int> savedLeft;           // none: no "ad_lastCheckSeconds" stored
        int flag;
        int flagAfter;
        int leftAfter;
    } cases[] = {
        {"closed for a day during a cool-down", 86400, 45, 0, 1, 60},
        {"closed for two centuries: no overflow", 200.0 * 365 * 86400, 45, 0, 1, 60},
        {"closed for 10 s", 10, 45, 0, 0, 35},
        {"first run: nothing stored", std::nullopt, std::nullopt, 1, 1, 60},
        {"no time stored: counts from now", std::nullopt, 20, 0, 0, 20},
        {"no seconds stored: a full minute", 10, std::nullopt, 0, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services_test::World fresh;
        if (c.savedSecondsAgo)
            fresh.prefs().setString(AdCoolTimeManager::kKeyLastTime,
                                    TimerTimeStamp::ToText(fresh.clock->now() - seconds(static_cast<long long>(*c.savedSecondsAgo))));
        if (c.savedLeft) fresh.prefs().setInt(AdCoolTimeManager::kKeyLastCheckSeconds, *c.savedLeft);
        // The flag goes in under its raw key because no money manager exists yet. It has to be
        // there before the managers are made and the first frame runs the catch-up.
        fresh.prefs().setInt("ad_cooltime_over", c.flag);
        QVMoneyManager* m = fresh.money();
        auto* cool = fresh.make<AdCoolTimeManager>("AdCoolTimeManager");
        fresh.h.frame();
        EXPECT_EQ(m->adCoolTimeOver(), c.flagAfter);
        EXPECT_EQ(cool->adCoolTimeCheckSeconds(), c.leftAfter);
        EXPECT_EQ(fresh.prefs().getInt(AdCoolTimeManager::kKeyLastCheckSeconds), c.leftAfter);
    }
}

TEST(AdCoolTimeRestart, AStoredTimeThatIsNoStampCountsFromNow) {
    services_test::World fresh;
    fresh.prefs().setString(AdCoolTimeManager::kKeyLastTime, "yesterday");
    fresh.prefs().setInt(AdCoolTimeManager::kKeyLastCheckSeconds, 40);
    fresh.prefs().setInt("ad_cooltime_over", 0);
    fresh.money();
    auto* cool = fresh.make<AdCoolTimeManager>("AdCoolTimeManager");
    fresh.h.frame();
    EXPECT_TRUE(fresh.h.logged("ad_lastTime is not a time stamp; counting from now"));
    // The 40 seconds survive the bad time: the elapsed time counts as zero, not as a finished
    // cool-down.
    EXPECT_EQ(cool->adCoolTimeCheckSeconds(), 40);
    EXPECT_TRUE(TimerTimeStamp::Parse(fresh.prefs().getString(AdCoolTimeManager::kKeyLastTime)).has_value())
        << "the bad value is replaced";
}

TEST_F(AdCoolTimeTest, ACoolDownShowsOneMinuteDownToOneSecondThenEnds) {
    AdCoolTimeManager* m = running(60);
    w.h.advance(1.0);
    EXPECT_EQ(m->adCoolTimeCheckSeconds(), 59);
    EXPECT_TRUE(m->isDisplay());
    // 1 + 58 seconds are gone, so 1 is the last value shown. The 60th second ends the cool-down
    // and puts the count back to 60, and 0 is not seen in between.
    w.h.advance(58.0);
    EXPECT_EQ(m->adCoolTimeCheckSeconds(), 1);
    EXPECT_EQ(money->adCoolTimeOver(), 0);
    w.h.advance(1.0);
    EXPECT_EQ(money->adCoolTimeOver(), 1);
    EXPECT_EQ(m->adCoolTimeCheckSeconds(), 60);
    EXPECT_FALSE(m->isDisplay());
    EXPECT_EQ(w.prefs().getInt("ad_cooltime_over"), 1) << "saved at once";
}

TEST_F(AdCoolTimeTest, GameTimeDrivesTheCount) {
    // The count falls by real seconds times the time scale: 10 s at 0.5 takes 5 from 45 and leaves
    // 40, 10 s at 2 takes 20 and leaves 25.
    struct Case {
        const char* name;
        float timeScale;
        double realSeconds;
        int leftAfter;
    } cases[] = {
        {"a time scale of 0 stops it", 0.0f, 10.0, 45},
        {"half speed", 0.5f, 10.0, 40},
        {"double speed", 2.0f, 10.0, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdCoolTimeManager* m = running(45);
        // A part of a second left by the case before would make the first step come early and
        // could shift the result by one.
        m->m_fCheckTime = 0.0f;
        engine::Time::setTimeScale(c.timeScale);
        w.h.advance(c.realSeconds);
        // The time scale is static and outlives the case, so it goes back to 1 before the next
        // frame or test.
        engine::Time::setTimeScale(1.0f);
        EXPECT_EQ(m->adCoolTimeCheckSeconds(), c.leftAfter);
    }
}

TEST(AdCoolTimeSlowFrames, OneSecondAtMostPerFrame) {
    // Frames of 1/3 s at a time scale of 6: 2 s of game time each.
    services_test::World w(engine::FixedWallClock::at(2026, 3, 10, 12, 0, 0), std::chrono::minutes(0), 1.0 / 3.0);
    QVMoneyManager* money = w.money();
    auto* m = w.make<AdCoolTimeManager>("AdCoolTimeManager");
    w.h.frame();
    money->SetAdCoolTimeOver(0);
    m->m_nAdCheckSeconds = 45;
    engine::Time::setTimeScale(6.0f);
    // Ten frames bring 20 s of game time, yet each takes off one second at most: 45 - 10 = 35,
    // where counting all of it would leave 25.
    w.h.frame(10);
    engine::Time::setTimeScale(1.0f);
    EXPECT_EQ(m->adCoolTimeCheckSeconds(), 35);
}

TEST_F(AdCoolTimeTest, PauseAndQuitSaveTheMomentAndTheSecondsLeft) {
    AdCoolTimeManager* m = running(45);
    w.h.advance(5.0);
    w.clock->advance(seconds(5));
    w.h.runtime().setPaused(true);
    EXPECT_EQ(w.prefs().getInt(AdCoolTimeManager::kKeyLastCheckSeconds), 40);
    EXPECT_EQ(TimerTimeStamp::Parse(w.prefs().getString(AdCoolTimeManager::kKeyLastTime)), w.clock->now());
    // The clock has not moved during this pause, so the resume pays nothing and the count goes on
    // from 40.
    w.h.runtime().setPaused(false);
    w.h.advance(3.0);
    w.clock->advance(seconds(3));
    w.h.runtime().requestQuit();
    w.h.frame();
    EXPECT_EQ(w.prefs().getInt(AdCoolTimeManager::kKeyLastCheckSeconds), m->adCoolTimeCheckSeconds());
    EXPECT_EQ(TimerTimeStamp::Parse(w.prefs().getString(AdCoolTimeManager::kKeyLastTime)), w.clock->now());
}

TEST_F(AdCoolTimeTest, TheLabelShowsMinutesAndSecondsAndTheGauge) {
    AdCoolTimeManager* m = running(60);  // placed before the scenes that show it
    auto* label = w.make<AdCoolTime>("AdCoolTime");
    auto* text = w.make<engine::Text>("Timer");
    auto* gauge = w.make<engine::Image>("Filter");
    label->m_textTimer = text;
    label->m_coolTimeFilter = gauge;
    // The gauge is the seconds left over 60, held at 1: 45 gives 0.75, while 345 would give 5.75
    // and shows as full. The text for 345 is 5 minutes and 45 seconds, with the seconds padded to
    // two digits. Once the cool-down is over the text is empty and the gauge is 0.
    struct Case {
        int flag;
        int left;
        const char* shown;
        float fill;
    } cases[] = {
        {0, 60, "1:00", 1.0f}, {0, 45, "0:45", 0.75f}, {0, 1, "0:01", 1.0f / 60.0f},
        {0, 345, "5:45", 1.0f},  // after the clock was set back: more than the gauge holds
        {1, 60, "", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        money->SetAdCoolTimeOver(c.flag);
        m->m_nAdCheckSeconds = c.left;
        // With no part of a second gathered, the single frame below cannot complete one, so the
        // label shows exactly c.left.
        m->m_fCheckTime = 0.0f;
        w.h.frame();
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_FLOAT_EQ(gauge->fillAmount, c.fill);
    }
    // Without a gauge the label still works.
    label->m_coolTimeFilter = {};
    money->SetAdCoolTimeOver(0);
    m->m_nAdCheckSeconds = 30;
    w.h.frame();
    EXPECT_EQ(text->text(), "0:30");
}

TEST_F(AdCoolTimeTest, ACopyFromASecondLoadingPassDoesNothing) {
    AdCoolTimeManager* first = running(45);
    w.h.runtime().setPaused(true);  // saves 45 now
    w.h.runtime().setPaused(false);
    w.h.advance(5.0);
    w.clock->advance(seconds(5));

    auto* copy = w.make<AdCoolTimeManager>("AdCoolTimeManager (copy)");
    EXPECT_TRUE(w.h.logged("AdCoolTimeManager is Awake"));
    EXPECT_FALSE(copy->registered());
    w.h.frame();  // the copy's start: no catch-up of its own
    // The registered count is already at 40 while the store still holds 45. A catch-up by the copy
    // would have paid the 5 s on the clock and overwritten the 45.
    EXPECT_EQ(w.prefs().getInt(AdCoolTimeManager::kKeyLastCheckSeconds), 45);

    // Away 20 s: paid once, by the registered instance alone.
    awayFor(seconds(20));
    // 45 less 5 counted in play and 20 away leaves 20. A second payment of the 20 s would bring it
    // to 0 and end the cool-down.
    EXPECT_EQ(first->adCoolTimeCheckSeconds(), 20);
    EXPECT_EQ(w.prefs().getInt(AdCoolTimeManager::kKeyLastCheckSeconds), 20);
    EXPECT_EQ(copy->adCoolTimeCheckSeconds(), 60);
    EXPECT_EQ(AdCoolTimeManager::Instance(), first);

    // The copy neither counts nor ends the cool-down early.
    w.h.advance(19.0);
    EXPECT_EQ(copy->adCoolTimeCheckSeconds(), 60);
    EXPECT_EQ(money->adCoolTimeOver(), 0);
    w.h.advance(1.0);
    EXPECT_EQ(money->adCoolTimeOver(), 1);
}
