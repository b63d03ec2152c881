// The user's counters: first run, the daily video count, speed levels and their multipliers,
// spends that the balance does not cover, and the seven preference keys written on every change.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/money/QVMoneyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// The position of a key is its meaning in onDisk(), inMemory() and valuesOf(): medals, points,
// day, videos, speed level, stars, cool-down flag. A change of order here needs the same change in
// valuesOf() and in the literal lists of the tests.
const std::vector<std::string> kKeys = {"word_medal",  "word_point", "word_day",        "view_ad_count",
                                        "speed_level", "star_count", "ad_cooltime_over"};

// An unset field leaves its key out of the preferences, which is not the same as a stored 0: a
// missing day marks a first run. The designated initialisers in the tests must follow the field
// order given here.
struct Stored {
    std::optional<int> medal, point, day, viewAd, speed, star, coolTime;
};

// The manager reads the clock and the preferences when it is created, so setToday() and store()
// have to come before create().
struct QVMoneyManagerTest : ::testing::Test {
    Harness h;

    void setToday(int year, int month, int day) {
        h.runtime().setWallClock(std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(year, month, day)));
    }
    engine::Preferences& prefs() { return h.runtime().prefs(); }
    void store(const Stored& s) {
        auto put = [this](const char* key, const std::optional<int>& v) {
            if (v) prefs().setInt(key, *v);
        };
        put("word_medal", s.medal);
        put("word_point", s.point);
        put("word_day", s.day);
        put("view_ad_count", s.viewAd);
        put("speed_level", s.speed);
        put("star_count", s.star);
        put("ad_cooltime_over", s.coolTime);
    }
    // The manager is loaded by the time addComponent returns; the tests read its values without
    // running a frame.
    QVMoneyManager* create(const char* name = "QVMoneyManager") {
        return SceneObject::create(name)->addComponent<QVMoneyManager>();
    }
    // What the preference file on disk holds now, read through a second connection.
    std::vector<int> onDisk() {
        // Opened afresh on the same path, so it sees what was saved and not what merely sits in
        // the live preferences.
        engine::Preferences disk;
        EXPECT_TRUE(disk.open(prefs().path()));
        std::vector<int> out;
        // -999 marks a key that is absent, so it cannot be mistaken for a stored 0.
        for (const auto& k : kKeys) out.push_back(disk.hasKey(k) ? disk.getInt(k) : -999);
        return out;
    }
    // The same list as onDisk(), but from the live preferences, including values set and not yet
    // saved.
    std::vector<int> inMemory() {
        std::vector<int> out;
        for (const auto& k : kKeys) out.push_back(prefs().hasKey(k) ? prefs().getInt(k) : -999);
        return out;
    }
    // Lists the manager's values in the order of kKeys. The day is handed in by the test, since it
    // is not read from the manager here.
    static std::vector<int> valuesOf(const QVMoneyManager* m, int day) {
        return {m->medal(), m->point(), day, m->viewAdCount(), m->speedLevel(), m->starCount(), m->adCoolTimeOver()};
    }
};

}  // namespace

TEST_F(QVMoneyManagerTest, FirstStartGivesTenMedalsAndWritesEveryKey) {
    setToday(2024, 3, 15);
    QVMoneyManager* m = create();
    ASSERT_EQ(QVMoneyManager::Instance(), m);
    EXPECT_EQ(m->medal(), 10);
    EXPECT_EQ(m->point(), 0);
    EXPECT_EQ(m->starCount(), 0);
    EXPECT_EQ(m->speedLevel(), 1);
    EXPECT_FLOAT_EQ(m->speedMultiple(), 1.0f);
    EXPECT_EQ(m->adCoolTimeOver(), 1);
    EXPECT_EQ(m->viewAdCount(), 0);
    // No day was stored before this start, and that makes it a first run.
    EXPECT_TRUE(m->isNeedPrologue());
    EXPECT_FLOAT_EQ(m->baseSpeed(), 5.0f);
    EXPECT_EQ(m->maxSpeedLevel(), 20);
    EXPECT_EQ(m->maxViewAdCount(), 30);
    EXPECT_TRUE(m->sceneObject()->keptAcrossLoads());
    // Creation alone already saves: 10 medals, day 15, speed level 1 and the cool-down flag at 1,
    // with the rest at 0.
    EXPECT_EQ(onDisk(), (std::vector<int>{10, 0, 15, 0, 1, 0, 1}));
}

TEST_F(QVMoneyManagerTest, CreationLogLines) {
    setToday(2024, 3, 15);
    // The stored day makes this a later run, so the two log lines must repeat the loaded 4 and 77
    // with no starting gift.
    store({.medal = 4, .point = 77, .day = 15});
    create();
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // Keeps the manager's own lines and drops other log output, so that the comparison can demand
    // exact order and levels.
    for (const auto& l : h.log())
        if (l.text.find("QVMoneyManager") != std::string::npos || l.text.find("m_instatnce") != std::string::npos ||
            l.text.starts_with("medal") || l.text.starts_with("point"))
            lines.emplace_back(l.level, l.text);
    using L = engine::LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{{L::Info, "QVMoneyManager is Awake"},
                                                            {L::Warning, "m_instatnce == null"},
                                                            {L::Info, "medal : 4"},
                                                            {L::Info, "point : 77"}}));
}

TEST_F(QVMoneyManagerTest, LaterCopyLogsAwakeButStaysInert) {
    setToday(2024, 3, 15);
    QVMoneyManager* first = create();
    // 10 + 5 saves 15, which the next write to the preferences replaces behind the manager's back.
    first->AddMedal(5);
    h.clearLog();
    prefs().setInt("word_medal", 500);  // a second load would pick this up
    QVMoneyManager* second = create("QVMoneyManager (2)");
    EXPECT_EQ(QVMoneyManager::Instance(), first);
    EXPECT_EQ(h.countLogged("QVMoneyManager is Awake"), 1u);
    EXPECT_FALSE(h.logged("m_instatnce == null"));
    EXPECT_EQ(second->medal(), 0);  // never loaded
    // The copy is not kept across loads, so it goes with its scene while the first manager stays.
    EXPECT_FALSE(second->sceneObject()->keptAcrossLoads());
    EXPECT_EQ(prefs().getInt("word_medal"), 500);  // and never saved
    // The first run's flag holds for every later pass through the loading scene.
    EXPECT_TRUE(QVMoneyManager::Instance()->isNeedPrologue());
}

// Each case is a start of its own, with a runtime of its own.
TEST(QVMoneyManagerStartTest, StartsByStoredValues) {
    struct Case {
        const char* name;
        Stored stored;
        int medal;
        bool prologue;
        int speedLevel;
        float multiple;
        int coolTime;
    };
    // The missing day alone decides the first run. The 10 medals are given when the run is a first
    // one and none are stored, so a stored 3 stays 3. A loaded level below 1 becomes 1, while 25
    // stays 25 and takes the 3.0 used for levels outside the table.
    for (const Case& c : {
             Case{"first run with stored medals", {.medal = 3}, 3, true, 1, 1.0f, 1},
             Case{"first run, no medals", {.medal = 0, .point = 40}, 10, true, 1, 1.0f, 1},
             Case{"later run without medals", {.medal = 0, .day = 2}, 0, false, 1, 1.0f, 1},
             Case{"speed level 25 loads unclamped", {.day = 2, .speed = 25}, 0, false, 25, 3.0f, 1},
             Case{"speed level 1", {.day = 2, .speed = 1}, 0, false, 1, 1.0f, 1},
             Case{"speed level 0", {.day = 2, .speed = 0}, 0, false, 1, 1.0f, 1},
             Case{"speed level -4", {.day = 2, .speed = -4}, 0, false, 1, 1.0f, 1},
             Case{"speed level 2", {.day = 2, .speed = 2}, 0, false, 2, 1.1f, 1},
             Case{"speed level 20", {.day = 2, .speed = 20}, 0, false, 20, 2.9f, 1},
             Case{"cool-down running", {.day = 2, .coolTime = 0}, 0, false, 1, 1.0f, 0},
         }) {
        SCOPED_TRACE(c.name);
        Harness run;
        run.runtime().setWallClock(
            std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2024, 3, 15)));
        engine::Preferences& p = run.runtime().prefs();
        // An empty optional writes nothing, so the key stays missing for this start.
        auto put = [&p](const char* key, const std::optional<int>& v) {
            if (v) p.setInt(key, *v);
        };
        put("word_medal", c.stored.medal);
        put("word_point", c.stored.point);
        put("word_day", c.stored.day);
        put("speed_level", c.stored.speed);
        put("ad_cooltime_over", c.stored.coolTime);
        auto* m = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        EXPECT_EQ(m->medal(), c.medal);
        EXPECT_EQ(m->isNeedPrologue(), c.prologue);
        EXPECT_EQ(m->speedLevel(), c.speedLevel);
        EXPECT_FLOAT_EQ(m->speedMultiple(), c.multiple);
        EXPECT_EQ(m->adCoolTimeOver(), c.coolTime);
        // Loading also saves: the stored day 2 has already been replaced by today's 15.
        EXPECT_EQ(p.getInt("word_day"), 15);
        EXPECT_EQ(p.getInt("speed_level"), c.speedLevel);
        EXPECT_EQ(p.getInt("word_medal"), c.medal);
    }
}

TEST(QVMoneyManagerStartTest, VideoCountIsKeptOnlyOnTheSameDayOfTheMonth) {
    struct Case {
        const char* name;
        int storedDay;
        int year, month, day;
        int count;
    };
    // Just the day of the month is compared. The 15th of March and the 15th of April count as the
    // same day and keep the 7 videos, while one day earlier resets them just as one day later
    // does.
    for (const Case& c : {Case{"same day", 15, 2024, 3, 15, 7}, Case{"next day", 15, 2024, 3, 16, 0},
                          Case{"day before", 15, 2024, 3, 14, 0},
                          Case{"same day of a later month", 15, 2024, 4, 15, 7},
                          Case{"same day of a later year", 31, 2025, 1, 31, 7}}) {
        SCOPED_TRACE(c.name);
        Harness run;
        run.runtime().setWallClock(
            std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(c.year, c.month, c.day)));
        run.runtime().prefs().setInt("word_day", c.storedDay);
        run.runtime().prefs().setInt("view_ad_count", 7);
        auto* m = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        EXPECT_EQ(m->viewAdCount(), c.count);
        EXPECT_EQ(run.runtime().prefs().getInt("view_ad_count"), c.count);
        // Today's day is stored whether the count was kept or reset, so the next start compares
        // against it.
        EXPECT_EQ(run.runtime().prefs().getInt("word_day"), c.day);
        EXPECT_FALSE(m->isNeedPrologue());
    }
}

TEST_F(QVMoneyManagerTest, TheDayStaysTheOneOfCreation) {
    auto clock = std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2024, 3, 15, 23, 59));
    // The runtime takes over the clock in the next line; this pointer stays usable for as long as
    // the runtime holds it.
    engine::FixedWallClock* raw = clock.get();
    h.runtime().setWallClock(std::move(clock));
    QVMoneyManager* m = create();
    // 23:59 plus two hours is 01:59 on the 16th, yet the save below still writes 15, because the
    // manager took the day at its creation.
    raw->advance(std::chrono::hours(2));  // past midnight
    m->AddViewAdCount(1);
    EXPECT_EQ(prefs().getInt("word_day"), 15);
    EXPECT_EQ(m->viewAdCount(), 1);
}

TEST_F(QVMoneyManagerTest, EveryChangeWritesAllSevenKeysAndSaves) {
    struct Case {
        const char* name;
        std::function<void(QVMoneyManager&)> change;
    };
    setToday(2024, 3, 15);
    QVMoneyManager* m = create();
    // One manager goes through all the cases, so their order fixes the totals checked after the
    // loop.
    for (const Case& c : {
             Case{"AddMedal", [](QVMoneyManager& q) { q.AddMedal(3); }},
             Case{"UseMedal", [](QVMoneyManager& q) { q.UseMedal(1); }},
             Case{"AddPoint", [](QVMoneyManager& q) { q.AddPoint(120); }},
             Case{"UsePoint", [](QVMoneyManager& q) { q.UsePoint(20); }},
             Case{"AddStar", [](QVMoneyManager& q) { q.AddStar(4); }},
             Case{"UseStar", [](QVMoneyManager& q) { q.UseStar(1); }},
             Case{"SetSpeedLevel", [](QVMoneyManager& q) { q.SetSpeedLevel(6); }},
             Case{"SetAdCoolTimeOver", [](QVMoneyManager& q) { q.SetAdCoolTimeOver(0); }},
             Case{"AddViewAdCount", [](QVMoneyManager& q) { q.AddViewAdCount(2); }},
             Case{"ResetValue", [](QVMoneyManager& q) { q.ResetValue(); }},
             Case{"SaveMoneyData", [](QVMoneyManager& q) { q.SaveMoneyData(); }},
         }) {
        SCOPED_TRACE(c.name);
        // Values the manager does not hold: each must be overwritten, on disk too.
        for (const auto& k : kKeys) prefs().setInt(k, -5);
        // Puts the -5 values on disk as well. Without this, a change that forgot to save could not
        // be told from one that did.
        ASSERT_TRUE(prefs().save());
        c.change(*m);
        // Checks the whole list after each change, so a setter that wrote just its own key would
        // leave a -5 behind.
        EXPECT_EQ(inMemory(), valuesOf(m, 15));
        EXPECT_EQ(onDisk(), valuesOf(m, 15));
    }
    // Medals went 10 + 3 - 1 = 12 and points 120 - 20 = 100 before ResetValue set both to 0.
    // Stars, 4 - 1 = 3, and the other values were not touched by it.
    EXPECT_EQ(m->medal(), 0);
    EXPECT_EQ(m->point(), 0);
    EXPECT_EQ(m->starCount(), 3);
    EXPECT_EQ(m->speedLevel(), 6);
    // Level 6 is five steps of 0.1 above 1.0.
    EXPECT_FLOAT_EQ(m->speedMultiple(), 1.5f);
    EXPECT_EQ(m->adCoolTimeOver(), 0);
    EXPECT_EQ(m->viewAdCount(), 2);
}

TEST_F(QVMoneyManagerTest, SpendsTheBalanceDoesNotCoverChangeAndWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(QVMoneyManager&)> spend;
        std::function<int(const QVMoneyManager&)> balance;
        int before;
    };
    setToday(2024, 3, 15);
    // Each balance is exactly one short of the spend tried below, which tests the edge of the
    // check.
    store({.medal = 2, .point = 19, .day = 15, .star = 4});
    QVMoneyManager* m = create();
    for (const Case& c : {
             Case{"UseMedal(3) with 2", [](QVMoneyManager& q) { q.UseMedal(3); },
                  [](const QVMoneyManager& q) { return q.medal(); }, 2},
             Case{"UsePoint(20) with 19", [](QVMoneyManager& q) { q.UsePoint(20); },
                  [](const QVMoneyManager& q) { return q.point(); }, 19},
             Case{"UseStar(5) with 4", [](QVMoneyManager& q) { q.UseStar(5); },
                  [](const QVMoneyManager& q) { return q.starCount(); }, 4},
         }) {
        SCOPED_TRACE(c.name);
        // Markers that the manager would overwrite if it saved, so a refused spend must leave all
        // seven in place.
        for (const auto& k : kKeys) prefs().setInt(k, -5);
        c.spend(*m);
        // Nothing is taken in part: the balance is the same as before the attempt.
        EXPECT_EQ(c.balance(*m), c.before);
        EXPECT_EQ(inMemory(), (std::vector<int>(7, -5)));
    }
}

TEST_F(QVMoneyManagerTest, AmountsAreNotCheckedForSign) {
    setToday(2024, 3, 15);
    QVMoneyManager* m = create();
    // A first start gives 10 medals, so adding -3 leaves 7, and the negative spend that follows
    // raises it to 12.
    m->AddMedal(-3);
    EXPECT_EQ(m->medal(), 7);
    m->UseMedal(-5);  // a negative spend always passes
    EXPECT_EQ(m->medal(), 12);
    // Points start at 0, and taking away -4 leaves 4.
    m->UsePoint(-4);
    EXPECT_EQ(m->point(), 4);
    m->AddMedal(1'000'000);
    EXPECT_EQ(m->medal(), 1'000'012);  // no upper bound
}

TEST_F(QVMoneyManagerTest, StarsAreCappedAtThirty) {
    // One step adds, then spends, then compares; a 0 leaves that call out.
    struct Step {
        int add, use;
        int after;
    };
    setToday(2024, 3, 15);
    store({.day = 15, .star = 28});
    QVMoneyManager* m = create();
    // The steps carry on from one another: 28 + 5 is cut to 30, spending all 30 is allowed and
    // leaves 0, one more is refused, then 12, then 12 + 40 is cut to 30, and 30 - 29 leaves 1.
    for (const Step& s : {Step{5, 0, 30}, Step{0, 30, 0}, Step{0, 1, 0}, Step{12, 0, 12}, Step{40, 0, 30},
                          Step{0, 29, 1}}) {
        SCOPED_TRACE(::testing::Message() << "+" << s.add << " -" << s.use);
        if (s.add) m->AddStar(s.add);
        if (s.use) m->UseStar(s.use);
        EXPECT_EQ(m->starCount(), s.after);
        // The capped number is what gets stored, not the sum before the cut.
        EXPECT_EQ(prefs().getInt("star_count"), s.after);
    }
}

TEST_F(QVMoneyManagerTest, SpeedLevelIsCappedAtTwenty) {
    struct Case {
        int set;
        int level;
        float multiple;
    };
    setToday(2024, 3, 15);
    QVMoneyManager* m = create();
    // The setter caps at the top only: 25 becomes 20, but 0 stays 0 and takes the 3.0 for levels
    // outside the table. Loading differs at both ends, since it turns a stored 0 into 1 and keeps
    // a stored 25.
    for (const Case& c : {Case{25, 20, 2.9f}, Case{20, 20, 2.9f}, Case{11, 11, 2.0f}, Case{3, 3, 1.2f},
                          Case{0, 0, 3.0f}}) {
        SCOPED_TRACE(c.set);
        m->SetSpeedLevel(c.set);
        EXPECT_EQ(m->speedLevel(), c.level);
        EXPECT_FLOAT_EQ(m->speedMultiple(), c.multiple);
        EXPECT_EQ(prefs().getInt("speed_level"), c.level);
    }
}

TEST_F(QVMoneyManagerTest, MultiplierTable) {
    setToday(2024, 3, 15);
    QVMoneyManager* m = create();
    for (int level = 1; level <= 20; ++level) {
        // Computed in double and narrowed once. Level 11, for example, gives 1.0 + 0.1 * 10 = 2.0;
        // adding 0.1f step by step could miss the exact comparison through rounding.
        SCOPED_TRACE(level);
        // The float nearest to the decimal value, exactly.
        EXPECT_EQ(m->GetSpeedMultiple_ByCharacterLevel(level), static_cast<float>(1.0 + 0.1 * (level - 1)));
    }
    // Below 1 and above 20 the lookup returns the same fixed 3.0, and 0 and 21 are the nearest
    // such levels.
    for (int level : {0, -1, -100, 21, 22, 1000}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(m->GetSpeedMultiple_ByCharacterLevel(level), 3.0f);
    }
    EXPECT_EQ(m->GetSpeedMultiple_ByCharacterLevel(11), 2.0f);
    // Asking changes nothing.
    EXPECT_EQ(m->speedLevel(), 1);
    // The lookups above, up to level 1000, must not leak into the manager's own level and
    // multiplier.
    EXPECT_EQ(m->speedMultiple(), 1.0f);
}

TEST(QVMoneyManagerStartTest, ASecondStartIsNoFirstRun) {
    // The seed and the process id in the name keep test processes running side by side out of each
    // other's data.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lexidash-money-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + std::to_string(::getpid()));
    // Data left by an earlier process of the same name would make run 0 look like a later run.
    std::filesystem::remove_all(dir);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        engine::testing::HarnessOptions options;
        options.dataDir = dir;
        // Lives for one pass of the loop, so the second run has nothing but the directory to learn
        // from.
        Harness game(options);
        game.runtime().setWallClock(
            std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(2024, 3, 15 + run)));
        auto* m = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        EXPECT_EQ(m->isNeedPrologue(), run == 0);
        // The second run loads 10 + 3 = 13. A repeated gift or a lost save would give another
        // number.
        EXPECT_EQ(m->medal(), run == 0 ? 10 : 13);
        if (run == 0) m->AddMedal(3);
    }
    // Both harnesses are gone by now, so nothing still uses the directory.
    std::filesystem::remove_all(dir);
}
