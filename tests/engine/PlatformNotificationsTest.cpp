// The desktop notifications keep what is pending in one file of the data folder: written on
// every schedule, removed on cancel, so the file always says what would still be shown.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"

using engine::FileLocalNotifications;
using engine::NotificationIcon;
using engine::testing::Harness;
using namespace std::chrono_literals;

namespace {

// The start is 13:25:40 local time, which is 04:25:40 UTC. Both the instant and the clock's own
// offset need the nine hours, otherwise the two due times in the file would not agree.
struct NotificationFileTest : ::testing::Test {
    Harness h;
    // Seoul time: the file shows the local due time beside the UTC one.
    engine::FixedWallClock clock{engine::FixedWallClock::at(2026, 12, 29, 13, 25, 40, std::chrono::hours(9)),
                                 std::chrono::hours(9)};
    std::string file() {
        auto text = h.runtime().dataFolder().readFile("reminders.json");
        return text ? *text : std::string("<none>");
    }
};

}  // namespace

TEST_F(NotificationFileTest, ScheduledAddedAndCancelled) {
    FileLocalNotifications notes(h.runtime().dataFolder(), clock);
    // 18 h 35 min is 64800 + 2100 = 66900 s. Added to 04:25:40 UTC it gives 23:00:40 on the same
    // day, and in local time 08:00:40 on the next, so the two dates in the file differ.
    notes.sendAfter(18h + 35min, "렉시대시", "오늘의 \"단어\"~~", engine::Color{0.0f, 0.6f, 1.0f, 1.0f}, NotificationIcon::Heart);
    EXPECT_EQ(file(),
              "[\n"
              "  {\"title\": \"렉시대시\", \"text\": \"오늘의 \\\"단어\\\"~~\", \"due_utc\": \"2026-12-29T23:00:40Z\", "
              "\"due_local\": \"2026-12-30 08:00:40\", \"small_icon\": \"heart\", \"small_icon_color\": [0, 0.6, 1, 1]}\n"
              "]\n");
    EXPECT_TRUE(h.logged("Reminder scheduled for 2026-12-30 08:00:40 local time (in 66900 s): 렉시대시"));

    // A second reminder joins the first, and the rewritten file must hold both.
    notes.sendAfter(1h, "second", "text", engine::Color::white(), NotificationIcon::Bell);
    ASSERT_EQ(notes.pending().size(), 2u);
    EXPECT_NE(file().find("\"second\""), std::string::npos);
    EXPECT_NE(file().find("렉시대시"), std::string::npos);

    // Cancelling deletes the file; it does not leave an empty list behind.
    notes.cancelAll();
    EXPECT_TRUE(notes.pending().empty());
    EXPECT_FALSE(h.runtime().dataFolder().exists("reminders.json"));
}

TEST_F(NotificationFileTest, TextThatIsNotUtf8StillGivesAFileThatParses) {
    FileLocalNotifications notes(h.runtime().dataFolder(), clock);
    // The two bytes of the cut sequence become a single U+FFFD, not one each, and the lone invalid
    // byte also becomes one.
    notes.sendAfter(1h, "cut \xED\x95", "\xFF", engine::Color::white(), NotificationIcon::Bell);
    nlohmann::json json;
    ASSERT_NO_THROW(json = nlohmann::json::parse(file())) << file();
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0].at("title"), "cut \xEF\xBF\xBD");
    EXPECT_EQ(json[0].at("text"), "\xEF\xBF\xBD");
}

TEST_F(NotificationFileTest, CancelAlsoClearsWhatAnEarlierRunLeft) {
    // The file is written before the notifications object exists and so stands for an earlier run.
    // Cancelling has to delete it even though this object has scheduled nothing itself.
    ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic("reminders.json", "[\n]\n"));
    FileLocalNotifications notes(h.runtime().dataFolder(), clock);
    notes.cancelAll();
    EXPECT_FALSE(h.runtime().dataFolder().exists("reminders.json"));
}

TEST_F(NotificationFileTest, ADelayInThePastIsDueNow) {
    FileLocalNotifications notes(h.runtime().dataFolder(), clock);
    // A negative delay is raised to zero, so the due time is the clock's present and not five
    // minutes before it. The clock stands still, which allows an exact comparison.
    notes.sendAfter(-5min, "t", "x", engine::Color::white(), NotificationIcon::Star);
    ASSERT_EQ(notes.pending().size(), 1u);
    EXPECT_EQ(notes.pending()[0].due, clock.now());
}
