// The free-medal timer: the catch-up on the time away at start and on resume, the count-down
// on game time, the label, and a copy from a second loading pass, which must not pay twice.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "game/menus/FreeMedalTimer.h"
#include "services/common/TimerTimeStamp.h"
#include "services/timers/FreeMedalTimeManager.h"
#include "ServicesWorld.h"

using namespace std::chrono;

namespace {

// Sets an absolute count with relative calls: it spends whatever the money manager holds, then
// adds the wanted number, so leftover medals don't shift a case.
void setMedals(QVMoneyManager* money, int medals) {
    money->UseMedal(money->medal());
    money->AddMedal(medals);
}

// Builds a run in the order the timer depends on: stored keys first, then the medal count, then
// the timer and one frame. A timer made earlier would start its catch-up without the keys, or pay
// onto a count that setMedals then wipes.
struct Start {
    services_test::World w;
    QVMoneyManager* money = nullptr;
    FreeMedalTimeManager* timer = nullptr;

    // A run started `awaySeconds` after the last save with `left` seconds to go.
    Start(int medals, std::optional<int> left, std::optional<double> awaySeconds) {
        // An empty optional leaves its key unwritten, which is how a first run is set up. A
        // negative value puts the stored moment in the future, as after a clock set back.
        if (awaySeconds)
            w.prefs().setString(FreeMedalTimeManager::kKeyLastTime,
                                TimerTimeStamp::ToText(w.clock->now() - duration_cast<system_clock::duration>(
                                                                            duration<double>(*awaySeconds))));
        if (left) w.prefs().setInt(FreeMedalTimeManager::kKeyLastCheckSeconds, *left);
        money = w.money();
        setMedals(money, medals);
        timer = w.make<FreeMedalTimeManager>("FreeMedalTimeManager");
        w.h.frame();
    }
};

}  // namespace

TEST(FreeMedalTimer, StartCatchesUpOnTheTimeAway) {
    // A period is 600 s. Whole periods away each pay one medal, and the remainder comes off the
    // seconds left. With 300 left and 1500 away, two periods pay 2, the remaining 300 brings the
    // wait to 0, which pays the third, and the wait starts again at 600. With 500 left and 1000
    // away, one period pays 1 and 500 - 400 leaves 100.
    struct Case {
        const char* name;
        int medals;
        // At 3 medals the stored seconds are left alone: from 2 medals an hour holds six periods,
        // yet one medal is paid and 250 stays.
        std::optional<int> left;
        // Seconds away, cut to whole ones by the catch-up: 9.9 counts as 9, so 10 left becomes 1.
        // A negative value lengthens the wait: 200 left and -300 away gives 500.
        std::optional<double> away;
        int medalsAfter;
        int leftAfter;  // as stored by the catch-up
    } cases[] = {
        {"two whole periods, then the remainder pays a third", 0, 300, 1500, 3, 600},
        {"one whole period, the remainder shortens the wait", 0, 500, 1000, 1, 100},
        {"2 medals, back after an hour: one medal, then the seconds stay", 2, 250, 3600, 3, 250},
        {"3 medals: nothing is granted", 3, 250, 7200, 3, 250},
        {"paused 100 s with 300 left", 1, 300, 100, 1, 200},
        {"clock set back 5 minutes with 200 left", 1, 200, -300, 1, 500},
        {"a fraction of a second is not paid", 1, 10, 9.9, 1, 1},
        {"first run: nothing stored", 0, std::nullopt, std::nullopt, 0, 600},
        {"closed for two centuries: stops at 3 medals", 0, 100, 200.0 * 365 * 86400, 3, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start s(c.medals, c.left, c.away);
        EXPECT_EQ(s.money->medal(), c.medalsAfter);
        EXPECT_EQ(s.w.prefs().getInt(FreeMedalTimeManager::kKeyLastCheckSeconds), c.leftAfter);
        // The stored moment moves to now in each case, also on a first run and with a stamp from
        // the future. Were the old stamp kept, the next catch-up would count the same time again.
        // The comparison is exact, so the stamp's text must lose nothing of the clock's value.
        EXPECT_EQ(TimerTimeStamp::Parse(s.w.prefs().getString(FreeMedalTimeManager::kKeyLastTime)), s.w.clock->now());
    }
}

TEST(FreeMedalTimer, AStoredTimeThatIsNoStampCountsFromNow) {
    services_test::World w;
    // The text can't be parsed, so no time away can be worked out: nothing is paid, and the 40
    // stored seconds are still used rather than a fresh 600.
    w.prefs().setString(FreeMedalTimeManager::kKeyLastTime, "yesterday");
    w.prefs().setInt(FreeMedalTimeManager::kKeyLastCheckSeconds, 40);
    setMedals(w.money(), 0);
    auto* timer = w.make<FreeMedalTimeManager>("FreeMedalTimeManager");
    w.h.frame();
    EXPECT_TRUE(w.h.logged("lastTime is not a time stamp; counting from now"));
    EXPECT_EQ(w.money()->medal(), 0);
    EXPECT_EQ(timer->freeMedalCheckSeconds(), 40);
}

TEST(FreeMedalTimer, ResumeCatchesUpAndPauseSaves) {
    Start s(1, 300, 0);
    s.w.h.runtime().setPaused(true);
    // This moves the wall clock only; no game time passes, so the drop from 300 to 200 comes from
    // the resume alone. No frame is run before the checks either, so the catch-up has to be done
    // when setPaused(false) returns.
    s.w.clock->advance(seconds(100));
    s.w.h.runtime().setPaused(false);
    EXPECT_EQ(s.timer->freeMedalCheckSeconds(), 200);
    EXPECT_EQ(s.money->medal(), 1);
    s.w.h.runtime().setPaused(true);
    // The second time away counts from 200, not from the 300 of the start: 700 is one period,
    // which pays a medal, plus 100, and 200 - 100 leaves 100.
    s.w.clock->advance(seconds(700));
    s.w.h.runtime().setPaused(false);
    EXPECT_EQ(s.money->medal(), 2) << "one whole period";
    EXPECT_EQ(s.timer->freeMedalCheckSeconds(), 100);
}

TEST(FreeMedalTimer, CountsDownOnGameTimeAndShowsTheLabel) {
    Start s(2, std::nullopt, std::nullopt);
    auto* label = engine::SceneObject::create("Label")->addComponent<engine::Text>();
    auto* shown = s.w.make<FreeMedalTimer>("FreeMedalTimer");
    shown->m_textTimer = label;
    s.w.h.frame();
    EXPECT_EQ(label->text(), "10:00");
    s.w.h.advance(1.0);
    EXPECT_EQ(label->text(), "9:59");
    // With the second before it this makes 600 s of game time. The count stands at 0 but the medal
    // is still due, so a full wait takes 601 s.
    s.w.h.advance(599.0);
    EXPECT_EQ(label->text(), "0:00");
    EXPECT_EQ(s.money->medal(), 2) << "the medal comes one second after 0:00";
    s.w.h.advance(1.0);
    EXPECT_EQ(s.money->medal(), 3);
    // The label is written by its own component, so a frame is needed after the third medal before
    // the text is cleared.
    s.w.h.frame();
    EXPECT_FALSE(s.timer->isDisplay());
    EXPECT_EQ(label->text(), "");

    // Spending down to 2 shows the timer again from 10:00.
    s.money->UseMedal(1);
    s.w.h.frame();
    EXPECT_TRUE(s.timer->isDisplay());
    EXPECT_EQ(label->text(), "10:00");

    // A time scale of 0 stops the count.
    s.w.h.runtime().setTimeScale(0.0f);
    s.w.h.advance(5.0);
    EXPECT_EQ(s.timer->freeMedalCheckSeconds(), 600);
}

TEST(FreeMedalTimer, ACopyFromASecondLoadingPassDoesNothing) {
    Start s(0, 500, 0);  // saved with 500 left
    // Played on without a save: the medal comes in play, while the stored moment stays old.
    s.w.h.advance(501.0);
    // Game time and the wall clock are moved separately. Without this step a catch-up would see no
    // time away, and the test couldn't tell a second payment from none.
    s.w.clock->advance(seconds(501));
    ASSERT_EQ(s.money->medal(), 1);

    // A catch-up of the copy's own would pay those 501 s a second time.
    auto* copy = s.w.make<FreeMedalTimeManager>("FreeMedalTimeManager (copy)");
    EXPECT_FALSE(copy->registered());
    EXPECT_EQ(FreeMedalTimeManager::Instance(), s.timer);
    // Two seconds of play separate the two timers: the registered one runs on from its fresh 600,
    // while the copy must still show 600.
    s.w.h.advance(2.0);
    EXPECT_EQ(s.money->medal(), 1);
    EXPECT_EQ(copy->freeMedalCheckSeconds(), FreeMedalTimeManager::kPeriodSeconds) << "the copy never counts";

    // Only the registered instance saves.
    s.w.h.runtime().setPaused(true);
    EXPECT_EQ(s.w.prefs().getInt(FreeMedalTimeManager::kKeyLastCheckSeconds), s.timer->freeMedalCheckSeconds());
    // Makes the check before it meaningful: if both timers stood at 600, a save by the copy would
    // look the same as one by the registered timer.
    EXPECT_NE(s.timer->freeMedalCheckSeconds(), FreeMedalTimeManager::kPeriodSeconds);
    s.w.h.runtime().setPaused(false);
    EXPECT_EQ(s.money->medal(), 1);
}
