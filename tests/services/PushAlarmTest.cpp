// The reminder: 08:00 of the next day from the local clock, scheduled on pause and quit and
// cancelled on resume, kept in the data folder by the desktop service; copies from a second
// loading pass neither schedule nor cancel.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "services/notify/PushAlarmManager.h"
#include "ServicesWorld.h"

using engine::FixedWallClock;
using namespace std::chrono;

TEST(PushAlarmTime, TheReminderComesAtEightTheNextMorningWithTheSecondsKept) {
    // The delay runs to 08:00 of the next calendar day and keeps the current seconds, so it is a
    // whole number of minutes. At 13:25:40 there are 10:34:20 to midnight, and 8:00:40 more makes
    // 18 h 35 min. At 00:10:05 it is still the next day that counts: 23 h 50 min plus 8 h gives 31
    // h 50 min.
    struct Case {
        int hour, minute, second;
        seconds delay;
    } cases[] = {
        {13, 25, 40, hours(18) + minutes(35)},          // 08:00:40 the next day
        {23, 59, 30, hours(8) + minutes(1)},            // 08:00:30, about 8 hours later
        {7, 59, 0, hours(24) + minutes(1)},             // the next day, not a minute later
        {0, 10, 5, hours(31) + minutes(50)},            // the next calendar day, not the same morning
        {8, 0, 0, hours(24)},
        {0, 0, 0, hours(32)},
    };
    for (const auto& c : cases) {
        // With local time nine hours ahead, 07:59 on the 29th is 22:59 UTC on the 28th. A next day
        // taken from the UTC date would be a day short in that case.
        const auto offset = hours(9);
        const auto now = FixedWallClock::at(2026, 12, 29, c.hour, c.minute, c.second, offset);
        services_test::World w(now, offset);
        auto fake = std::make_shared<engine::FakeLocalNotifications>();
        engine::LocalNotificationService::setShared(fake);
        w.strings();
        w.make<PushAlarmManager>("PushAlarmManager")->ScheduleNotification();
        ASSERT_EQ(fake->pending.size(), 1u);
        const auto& sent = fake->pending[0];
        EXPECT_EQ(sent.delay, duration_cast<milliseconds>(c.delay)) << c.hour << ":" << c.minute;
        // Turns the due moment back into local time with the same offset, which checks the hour
        // itself and not just the length of the delay.
        const auto due = FixedWallClock(now, offset).toLocal(now + sent.delay);
        EXPECT_EQ(due.hour, 8);
        EXPECT_EQ(due.minute, 0);
        EXPECT_EQ(due.second, c.second);
        EXPECT_EQ(sent.title, "렉시대시");
        EXPECT_EQ(sent.text, "오늘의 단어가 기다리고 있어요~~");
        EXPECT_EQ(sent.smallIcon, engine::NotificationIcon::Heart);
        EXPECT_EQ(sent.smallIconColor, (engine::Color{0.0f, 0.6f, 1.0f, 1.0f}));
    }
}

namespace {

struct PushAlarmFileTest : ::testing::Test {
    // The offset is given twice: once to turn 13:25:40 local into a moment, and once so that the
    // world's clock reads that moment as 13:25:40 again.
    services_test::World w{FixedWallClock::at(2026, 12, 29, 13, 25, 40, hours(9)), hours(9)};
    PushAlarmManager* alarm = nullptr;
    void SetUp() override {
        w.strings();
        alarm = w.make<PushAlarmManager>("PushAlarmManager");
        w.h.frame();
    }
    bool hasFile() { return w.h.runtime().dataFolder().exists("reminders.json"); }
    // A missing file reads as empty text, so reminders() gives 0 for it instead of failing.
    std::string file() { return w.h.runtime().dataFolder().readFile("reminders.json").value_or(""); }
    int reminders() {
        std::string f = file();
        int n = 0;
        // Each reminder has one "title" key, so the matches are the count. Searching on from at +
        // 1 keeps the loop from finding the same match again.
        for (std::size_t at = f.find("\"title\""); at != std::string::npos; at = f.find("\"title\"", at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(PushAlarmFileTest, LeavingSchedulesComingBackCancelsLeavingAgainReplaces) {
    w.h.runtime().setPaused(true);
    ASSERT_TRUE(hasFile());
    EXPECT_NE(file().find("\"title\": \"렉시대시\", \"text\": \"오늘의 단어가 기다리고 있어요~~\""), std::string::npos);
    EXPECT_NE(file().find("\"due_local\": \"2026-12-30 08:00:40\""), std::string::npos);
    EXPECT_TRUE(w.h.logged("Reminder scheduled for 2026-12-30 08:00:40 local time (in 66900 s): 렉시대시"));

    w.h.runtime().setPaused(false);  // back before 08:00: no reminder
    // Cancelling the only reminder removes the file altogether; it isn't left behind with an empty
    // list.
    EXPECT_FALSE(hasFile());

    w.clock->advance(hours(12));  // 01:25:40 on the 30th
    w.h.runtime().setPaused(true);
    EXPECT_EQ(reminders(), 1);
    // The local date is already the 30th, so the next day is the 31st, although 08:00 on the 30th
    // is still ahead.
    EXPECT_NE(file().find("\"due_local\": \"2026-12-31 08:00:40\""), std::string::npos);
}

TEST_F(PushAlarmFileTest, QuittingAfterAPauseLeavesOneReminder) {
    w.h.runtime().setPaused(true);
    w.h.runtime().setPaused(false);
    w.h.runtime().setPaused(true);
    w.h.runtime().requestQuit();
    // Ending a pause cancels the reminder, as the test above shows. Here a quit was asked for
    // first, so after the next frame one reminder must stand, and only one in spite of the two
    // pauses.
    w.h.runtime().setPaused(false);
    w.h.frame();
    EXPECT_EQ(reminders(), 1);
}

TEST_F(PushAlarmFileTest, ACopyFromASecondLoadingPassNeitherSchedulesNorCancels) {
    // Installed after the first manager was made, so the manager has to look the service up when
    // it uses it. The counters start at 0 and hold only what happens from here on.
    auto fake = std::make_shared<engine::FakeLocalNotifications>();
    engine::LocalNotificationService::setShared(fake);
    auto* copy = w.make<PushAlarmManager>("PushAlarmManager (copy)");
    EXPECT_FALSE(copy->registered());
    EXPECT_EQ(PushAlarmManager::Instance(), alarm);
    w.h.runtime().setPaused(true);
    // Scheduling cancels the old reminder before it sends the new one, so a pause gives one cancel
    // and one send. If the copy acted too, both would be 2.
    EXPECT_EQ(fake->cancels, 1);
    EXPECT_EQ(fake->sends, 1);
    w.h.runtime().setPaused(false);
    EXPECT_EQ(fake->cancels, 2);
    EXPECT_EQ(fake->sends, 1);
    EXPECT_TRUE(fake->pending.empty());
}
