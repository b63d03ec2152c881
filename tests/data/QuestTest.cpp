// Daily quests: the draw from the catalogue, the day check at start, advancing and claiming,
// and what "Quest.xml" holds afterwards (including when it was damaged or would be empty).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/money/QVMoneyManager.h"
#include "data/quests/QuestDataManager.h"
#include "data/quests/Tbl_Quest.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StorageTestSupport.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

namespace fs = std::filesystem;

const fs::path kQuests = fs::path(LEXI_TEST_FIXTURES) / "data/quests";

// The catalogue of the main fixture, by string key.
const std::set<std::string> kCatalogue = {"Q_STAR_A", "Q_RUN_A",  "Q_COMBO_A", "Q_CLEAR_A", "Q_OPEN_A",
                                          "Q_BOOK_A", "Q_STAR_B", "Q_RUN_B",   "Q_COMBO_B", "Q_OPEN_B"};

// With no data folder given, the harness is left to provide one. A test that restarts and expects
// its files to be there again must pass the same folder both times.
HarnessOptions withCatalogue(const fs::path& resources = kQuests, const fs::path& dataDir = {}) {
    HarnessOptions o;
    o.resources = resources;
    o.dataDir = dataDir;
    return o;
}

// The arguments follow the attribute order of the file. For example quest(2, 0, 1, 5, 0, 0, 2,
// "HELD") is type 2, unclaimed, at 1 of 5, without a value to reach, paying 2 medals.
QuestData quest(int type, int complete, int nowCount, int maxCount, int nowValue, int maxValue, int reward,
                std::string key) {
    QuestData q;
    q.questType = type;
    q.questComplete = complete;
    q.questNowCount = nowCount;
    q.questMaxCount = maxCount;
    q.questNowValue = nowValue;
    q.questMaxValue = maxValue;
    q.questRewardCount = reward;
    q.questStringType = std::move(key);
    return q;
}

// Builds the file by hand, without a byte order mark and without a space before the closing slash,
// so its bytes differ from those the manager writes. Keys are not escaped, so they must hold no
// XML special characters.
std::string questXml(const std::vector<QuestData>& quests) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QuestTable>\n";
    for (const auto& q : quests)
        text += "  <quest type=\"" + std::to_string(q.questType) + "\" complete=\"" + std::to_string(q.questComplete) +
                "\" nowcount=\"" + std::to_string(q.questNowCount) + "\" maxcount=\"" + std::to_string(q.questMaxCount) +
                "\" nowvalue=\"" + std::to_string(q.questNowValue) + "\" maxvalue=\"" + std::to_string(q.questMaxValue) +
                "\" rewardcount=\"" + std::to_string(q.questRewardCount) + "\" stringType=\"" + q.questStringType +
                "\"/>\n";
    return text + "</QuestTable>\n";
}

// Log lines that begin with `prefix`.
std::size_t countStartingWith(const Harness& h, const std::string& prefix) {
    std::size_t n = 0;
    // A reverse search that starts at position 0 can match only there, which makes this a test for
    // "begins with".
    for (const auto& line : h.logTexts()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

std::vector<std::string> keysOf(const std::vector<std::shared_ptr<QuestData>>& list) {
    std::vector<std::string> keys;
    for (const auto& q : list) keys.push_back(q->questStringType);
    return keys;
}

// Holds the harness by pointer so that one test can go through several program starts. The usual
// order is restart if needed, then the clock, the stored day and the quest file, then create().
struct QuestTest : ::testing::Test {
    std::unique_ptr<Harness> h = std::make_unique<Harness>(withCatalogue());

    // Managers, scene objects and references obtained from the old runtime are dead after this
    // call and must be fetched again.
    void restart(HarnessOptions options) {
        h.reset();  // one runtime at a time
        h = std::make_unique<Harness>(std::move(options));
    }
    // Must come before create(), because the manager compares the day while it starts.
    void setToday(int year, int month, int day) {
        h->runtime().setWallClock(
            std::make_unique<engine::FixedWallClock>(engine::FixedWallClock::at(year, month, day)));
    }
    engine::DataFolder& folder() { return h->runtime().dataFolder(); }
    // The assertion returns only from this helper, so after a failed write the calling test still
    // runs on.
    void writeQuests(const std::vector<QuestData>& quests) { ASSERT_TRUE(folder().writeFileAtomic("Quest.xml", questXml(quests))); }
    // The user's quests as last written, each as its eight attributes in written order.
    std::vector<std::vector<std::string>> onDisk() {
        // A missing file and a file without quests both give an empty list. Within a row, 0 is the
        // type, 1 the claim mark, 2 and 3 the count and its maximum, 4 and 5 the value and its
        // maximum, 6 the reward and 7 the key.
        std::vector<std::vector<std::string>> out;
        auto bytes = folder().readFile("Quest.xml");
        if (!bytes) return out;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(bytes->c_str()));
        for (auto node : doc.document_element().children()) {
            std::vector<std::string> attributes;
            for (auto a : node.attributes()) attributes.push_back(a.value());
            out.push_back(attributes);
        }
        return out;
    }
    // The quests are loaded or drawn by the time this returns, so callers read the list at once.
    QuestDataManager* create() { return SceneObject::create("QuestDataManager")->addComponent<QuestDataManager>(); }
    // A manager whose current quests are exactly `quests` (stored today, so no draw).
    QuestDataManager* createWith(const std::vector<QuestData>& quests) {
        // The stored day 15 matches the fixed date, which keeps the day check from replacing the
        // given quests. All three steps have to precede create().
        setToday(2024, 3, 15);
        h->runtime().prefs().setInt("quest_day", 15);
        writeQuests(quests);
        return create();
    }
    std::optional<int> storedDayOnDisk() {
        // A second Preferences object opened on the same path sees only what was saved, not a
        // value that is merely set in the running one.
        engine::Preferences disk;
        EXPECT_TRUE(disk.open(h->runtime().prefs().path()));
        if (!disk.hasKey("quest_day")) return std::nullopt;
        return disk.getInt("quest_day");
    }
    std::vector<std::string> setAside() {
        std::vector<std::string> out;
        for (const auto& name : folder().list())
            if (name.rfind("Quest.xml.bad-", 0) == 0) out.push_back(name);
        return out;
    }
};

}  // namespace

TEST_F(QuestTest, FirstStartDrawsFourDistinctCatalogueQuestsAndStoresTheDay) {
    setToday(2024, 3, 15);
    QuestDataManager* m = create();
    ASSERT_EQ(QuestDataManager::Instance(), m);
    const auto keys = keysOf(m->quest()->listQuest());
    ASSERT_EQ(keys.size(), 4u);
    // A set drops duplicates, so a size of 4 means no entry was drawn twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 4u);
    for (const auto& k : keys) EXPECT_TRUE(kCatalogue.count(k)) << k;
    EXPECT_EQ(m->m_nToday, 15);
    EXPECT_EQ(storedDayOnDisk(), 15);
    // The file holds the list as it is in memory, in list order.
    const auto disk = onDisk();
    ASSERT_EQ(disk.size(), 4u);
    // The last attribute is the string key, so this compares both the content and the order.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(disk[i].back(), keys[i]);
    EXPECT_TRUE(h->logged("QuestDataManager is Awake"));
    EXPECT_TRUE(h->logged("m_instatnce == null"));
    // A missing quest file is normal on a first start and must not be logged as an error.
    EXPECT_FALSE(h->logged("file not exist : " + (h->dataDir() / "Quest.xml").string()));
}

TEST_F(QuestTest, ADrawCopiesTheTermsAndStartsUnclaimedWithNothingCounted) {
    // The full catalogue would make it a matter of luck whether the run quest is drawn. With three
    // entries it is certain to be there.
    restart(withCatalogue(kQuests / "three"));
    setToday(2024, 3, 15);
    QuestDataManager* m = create();
    // A catalogue of three: every draw holds all three.
    const auto keys = keysOf(m->quest()->listQuest());
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), (std::set<std::string>{"Q_RUN", "Q_COMBO", "Q_BOOK"}));
    for (const auto& q : m->quest()->listQuest()) {
        EXPECT_EQ(q->questComplete, 0) << q->questStringType;
        EXPECT_EQ(q->questNowCount, 0) << q->questStringType;
        // Not the catalogue's own records: claiming one must not touch the catalogue.
        for (const auto& c : m->m_questResource->listQuest()) EXPECT_NE(q, c);
    }
    auto run = m->FindQuestData(QuestType::Run_3000_meter);
    ASSERT_TRUE(run);
    // The current value begins at 250 and not at 0: a draw clears the claim and the count, but the
    // value comes over with the terms.
    EXPECT_EQ(run->questNowValue, 250);
    EXPECT_EQ(run->questMaxValue, 3000);
    EXPECT_EQ(run->questMaxCount, 1);
    EXPECT_EQ(run->questRewardCount, 2);
    EXPECT_EQ(run->questType, 1);
}

TEST(QuestDrawTest, TheShuffleReachesEveryOrderEvenly) {
    Harness h(withCatalogue(kQuests / "three"));
    Tbl_Quest table("Table/Quest", true);
    ASSERT_EQ(table.listQuest().size(), 3u);
    std::map<std::vector<std::string>, int> seen;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        auto drawn = table.GetRandomQuestList(4);
        // Asking for more than the catalogue holds gives the whole catalogue, here 3 for 4, not an
        // error or a repeated entry.
        ASSERT_EQ(drawn.size(), 3u);
        // The draw is the head of the catalogue's own, reordered list.
        for (std::size_t p = 0; p < drawn.size(); ++p) ASSERT_EQ(drawn[p], table.listQuest()[p]);
        ++seen[keysOf(drawn)];
    }
    // All six orders, each near a sixth (a shuffle that never leaves an entry in place would
    // give only two of them).
    ASSERT_EQ(seen.size(), 6u);
    // With 6000 draws each order is expected 1000 times, with a standard deviation of about 29.
    // The margin of 200 is nearly seven of those, so an even shuffle practically cannot fail here.
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, draws / 6 - 200);
        EXPECT_LT(count, draws / 6 + 200);
    }
}

TEST(QuestDrawTest, FromTenEveryDrawIsFourDistinctEntriesAndEachEntryComesUp) {
    Harness h(withCatalogue());
    Tbl_Quest table("Table/Quest", true);
    ASSERT_EQ(table.listQuest().size(), 10u);
    std::map<std::string, int> timesDrawn;
    for (int i = 0; i < 1000; ++i) {
        auto keys = keysOf(table.GetRandomQuestList(4));
        ASSERT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 4u);
        for (const auto& k : keys) ++timesDrawn[k];
    }
    EXPECT_EQ(timesDrawn.size(), 10u);
    // 1000 draws of 4 from 10 give each entry 400 on average, with a standard deviation of about
    // 15, so 300 leaves ample room for chance.
    for (const auto& [key, count] : timesDrawn) EXPECT_GT(count, 300) << key;  // 400 expected
    EXPECT_TRUE(table.GetRandomQuestList(0).empty());
    // Drawing reorders the list but takes nothing out of it, so later draws still have all ten to
    // choose from.
    EXPECT_EQ(table.listQuest().size(), 10u);
}

// Quests are replaced when the stored day differs from today, unless one of them is finished and
// its reward not yet claimed. Only the day of the month is stored, so the 15th of March and the
// 15th of April count as the same day.
TEST_F(QuestTest, TheDayCheckAtStart) {
    struct Case {
        const char* what;
        int storedDay;  // 0: none stored
        int month, day;
        QuestData held;
        bool draws;
    };
    // The three held quests differ only in progress and claim: 1 of 5, 5 of 5 unclaimed, and 5 of
    // 5 claimed. Of these, the middle one alone blocks a draw.
    const QuestData open = quest(2, 0, 1, 5, 0, 0, 2, "HELD");
    const QuestData finished = quest(2, 0, 5, 5, 0, 0, 2, "HELD");
    const QuestData claimed = quest(2, 1, 5, 5, 0, 0, 2, "HELD");
    const Case cases[] = {
        {"same day", 15, 3, 15, open, false},
        {"same day of a later month", 15, 4, 15, open, false},
        {"another day", 15, 3, 16, open, true},
        {"another day with a finished, unclaimed quest", 15, 3, 16, finished, false},
        {"another day with a claimed quest", 15, 3, 16, claimed, true},
        {"no day stored", 0, 3, 15, open, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(withCatalogue());
        setToday(2024, c.month, c.day);
        // For 0 the key is left out altogether, which is a different state from a stored 0.
        if (c.storedDay) h->runtime().prefs().setInt("quest_day", c.storedDay);
        writeQuests({c.held});
        QuestDataManager* m = create();
        const auto keys = keysOf(m->quest()->listQuest());
        if (c.draws) {
            EXPECT_EQ(keys.size(), 4u);
            // "HELD" is not a catalogue key, so its absence shows that the old list was replaced
            // and not added to.
            EXPECT_EQ(std::count(keys.begin(), keys.end(), "HELD"), 0);
        } else {
            EXPECT_EQ(keys, std::vector<std::string>{"HELD"});
        }
        EXPECT_EQ(onDisk().size(), c.draws ? 4u : 1u);
        // Today is stored (and saved) whether or not anything was drawn.
        EXPECT_EQ(storedDayOnDisk(), c.day);
    }
}

TEST_F(QuestTest, AnUnclaimedRewardPutsTheDrawOffUntilYetAnotherDay) {
    // Both the quests and the stored day live in this folder, which outlasts each restart. That
    // makes the starts below successive runs of one installation.
    storage_test::TempDir dir;
    auto startOn = [&](int day) {
        restart(withCatalogue(kQuests, dir.path()));
        setToday(2024, 3, day);
        return create();
    };
    {
        restart(withCatalogue(kQuests, dir.path()));
        h->runtime().prefs().setInt("quest_day", 15);
        writeQuests({quest(0, 0, 2, 2, 0, 0, 3, "WAITING"), quest(2, 0, 0, 5, 0, 0, 2, "OTHER")});
        // Saved explicitly so that the next runtime surely reads 15 as the stored day. Without it
        // the first start could look like one with no day stored.
        h->runtime().prefs().save();
    }
    // The next day: the reward still waits, so the quests stay, and the new day is stored.
    QuestDataManager* m = startOn(16);
    EXPECT_EQ(keysOf(m->quest()->listQuest()), (std::vector<std::string>{"WAITING", "OTHER"}));
    QVMoneyManager* money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    ASSERT_TRUE(m->RewardQuest(m->quest()->listQuest()[0]));
    // The money manager starts with 10 medals on a first run, and the claimed reward adds 3.
    EXPECT_EQ(money->medal(), 10 + 3);
    // Claimed on the 16th: a second start that day keeps the quests...
    m = startOn(16);
    EXPECT_EQ(keysOf(m->quest()->listQuest()), (std::vector<std::string>{"WAITING", "OTHER"}));
    EXPECT_EQ(m->quest()->listQuest()[0]->questComplete, 1);
    // ...and the 17th draws new ones.
    m = startOn(17);
    EXPECT_EQ(m->quest()->listQuest().size(), 4u);
    for (const auto& k : keysOf(m->quest()->listQuest())) EXPECT_TRUE(kCatalogue.count(k)) << k;
}

// Covers how one call moves a quest. Where there is a value to reach, the value grows up to its
// maximum and the count rises by one on reaching it. Otherwise the given count is added, up to the
// maximum count.
TEST_F(QuestTest, QuestProceedCapsValuesAndCounts) {
    struct Case {
        const char* what;
        QuestData before;
        QuestType type;
        int count, value;
        int nowValue, nowCount;
        // True also for quests that are already full: it depends on an unclaimed quest of the type
        // being found, not on a number having changed.
        bool advanced;  // remembered for the result and written
    };
    // Traced: 2500 + 700 = 3200 is cut to 3000 and the count goes from 0 to 1. 1000 + 500 = 1500
    // stays short of 3000, so the count stays 0. Without a value to reach, the given 999 is
    // ignored, and a count of 4 + 3 = 7 is cut to 5.
    const Case cases[] = {
        {"reaching the value counts one action", quest(1, 0, 0, 1, 2500, 3000, 2, "RUN"), QuestType::Run_3000_meter, 0, 700,
         3000, 1, true},
        {"past the value stays capped and is written again", quest(1, 0, 1, 1, 3000, 3000, 2, "RUN"),
         QuestType::Run_3000_meter, 0, 1000, 3000, 1, true},
        {"short of the value counts nothing", quest(1, 0, 0, 2, 1000, 3000, 2, "RUN"), QuestType::Run_3000_meter, 0, 500,
         1500, 0, true},
        {"reaching the value counts one, not the given count", quest(1, 0, 0, 5, 2900, 3000, 2, "RUN"),
         QuestType::Run_3000_meter, 3, 100, 3000, 1, true},
        {"a quest without a value counts only", quest(2, 0, 1, 5, 0, 0, 2, "COMBO"), QuestType::Action_Combo, 1, 999, 0, 2,
         true},
        {"the count is capped", quest(2, 0, 4, 5, 0, 0, 2, "COMBO"), QuestType::Action_Combo, 3, 0, 0, 5, true},
        {"a finished quest is written again", quest(2, 0, 5, 5, 0, 0, 2, "COMBO"), QuestType::Action_Combo, 1, 0, 0, 5,
         true},
        {"a claimed quest does not move", quest(2, 1, 5, 5, 0, 0, 2, "COMBO"), QuestType::Action_Combo, 1, 0, 0, 5, false},
        {"no quest of that type", quest(2, 0, 1, 5, 0, 0, 2, "COMBO"), QuestType::Complete_3_Star, 1, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(withCatalogue());
        QuestDataManager* m = createWith({c.before});
        // The file is removed once the manager has loaded it, so finding it again after the call
        // proves that the call wrote it.
        ASSERT_TRUE(folder().remove("Quest.xml"));
        m->QuestProceed(c.type, c.count, c.value);
        auto q = m->quest()->listQuest().at(0);
        EXPECT_EQ(q->questNowValue, c.nowValue);
        EXPECT_EQ(q->questNowCount, c.nowCount);
        EXPECT_EQ(m->IsThereQuestProceed(), c.advanced);
        EXPECT_EQ(folder().exists("Quest.xml"), c.advanced);
        if (c.advanced) {
            const auto disk = onDisk();
            ASSERT_EQ(disk.size(), 1u);
            EXPECT_EQ(disk[0][2], std::to_string(c.nowCount));
            EXPECT_EQ(disk[0][4], std::to_string(c.nowValue));
        }
    }
}

// Two quests share type 3, which shows that progress goes to the first unclaimed one and is not
// spread over both.
TEST_F(QuestTest, QuestProceedAdvancesTheFirstOpenQuestOfTheTypeAndRemembersItOnce) {
    QuestDataManager* m = createWith({quest(3, 0, 0, 3, 0, 0, 1, "FIRST"), quest(2, 0, 0, 5, 0, 0, 1, "COMBO"),
                                      quest(3, 0, 0, 3, 0, 0, 1, "SECOND")});
    const auto& list = m->quest()->listQuest();
    EXPECT_FALSE(m->IsThereQuestProceed());
    // Three calls touch two quests: "FIRST" goes to 2 and "COMBO" to 1. "FIRST" must not be
    // remembered a second time.
    m->QuestProceed(QuestType::All_Clear_Race, 1, 0);
    m->QuestProceed(QuestType::Action_Combo, 1, 0);
    m->QuestProceed(QuestType::All_Clear_Race, 1, 0);
    EXPECT_EQ(list[0]->questNowCount, 2);
    EXPECT_EQ(list[2]->questNowCount, 0);
    // Once each, in the order first advanced, as the list's own records.
    ASSERT_EQ(m->GetQuestProceed().size(), 2u);
    EXPECT_EQ(m->GetQuestProceed()[0], list[0]);
    EXPECT_EQ(m->GetQuestProceed()[1], list[1]);
    EXPECT_TRUE(m->IsSameQuest(list[0]));
    EXPECT_FALSE(m->IsSameQuest(std::make_shared<QuestData>(*list[0])));  // equal is not the same
    EXPECT_FALSE(m->IsSameQuest(list[2]));
    // Forgets which quests moved but not how far. "FIRST" keeps its 2, so the next call brings it
    // to 3 of 3.
    m->ResetQuestProceed();
    EXPECT_FALSE(m->IsThereQuestProceed());
    EXPECT_FALSE(m->IsSameQuest(list[0]));

    // Once the first is claimed, the next of its type counts.
    m->QuestProceed(QuestType::All_Clear_Race, 1, 0);
    ASSERT_EQ(list[0]->questNowCount, 3);
    // Claiming needs a money manager to pay into, so it has to exist before RewardQuest is called.
    QVMoneyManager* money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    ASSERT_TRUE(m->RewardQuest(list[0]));
    m->QuestProceed(QuestType::All_Clear_Race, 1, 0);
    EXPECT_EQ(list[0]->questNowCount, 3);
    EXPECT_EQ(list[2]->questNowCount, 1);
    // The search by type still returns the claimed "FIRST", whereas QuestProceed passes over it.
    // Callers must not take the found quest for the one that will advance next.
    EXPECT_EQ(m->FindQuestData(QuestType::All_Clear_Race), list[0]);
    EXPECT_EQ(money->medal(), 10 + 1);
}

// A claim needs a money manager, a finished and unclaimed quest, and a record taken from the
// current list. Each missing condition gives false and leaves the medals as they were.
TEST_F(QuestTest, ClaimingPaysOnceAndOnlyAFinishedCurrentQuest) {
    QuestDataManager* m = createWith({quest(0, 0, 2, 2, 0, 0, 3, "DONE"), quest(2, 0, 4, 5, 0, 0, 9, "OPEN")});
    const auto& list = m->quest()->listQuest();
    // Without the money manager nothing can be paid, so nothing is claimed.
    EXPECT_FALSE(m->RewardQuest(list[0]));
    EXPECT_EQ(list[0]->questComplete, 0);

    h->runtime().prefs().setInt("word_day", 15);  // not a first run: no starting medals
    QVMoneyManager* money = SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    ASSERT_EQ(money->medal(), 0);
    EXPECT_TRUE(m->IsCheckThereRewardableQuest());
    EXPECT_FALSE(m->RewardQuest(list[1]));  // not finished
    // This copy has the same contents as the finished quest but is refused, because membership
    // goes by record and not by equal fields.
    EXPECT_FALSE(m->RewardQuest(std::make_shared<QuestData>(*list[0])));  // not a current quest
    EXPECT_EQ(money->medal(), 0);
    EXPECT_TRUE(m->RewardQuest(list[0]));
    EXPECT_EQ(money->medal(), 3);
    EXPECT_EQ(list[0]->questComplete, 1);
    // The claim is on disk as soon as RewardQuest returns, so a restart cannot offer the reward
    // again.
    EXPECT_EQ(onDisk().at(0).at(1), "1");
    EXPECT_FALSE(m->IsCheckThereRewardableQuest());
    // A second claim is refused by the mark set on the first, and the total stays at 3.
    EXPECT_FALSE(m->RewardQuest(list[0]));
    EXPECT_EQ(money->medal(), 3);
    // A claimed quest no longer counts.
    m->QuestProceed(QuestType::Complete_3_Star, 1, 0);
    EXPECT_FALSE(m->IsThereQuestProceed());
}

TEST_F(QuestTest, TheFileIsWrittenInItsFormWithoutTheContent) {
    QuestDataManager* m = createWith({quest(1, 0, 0, 1, 2500, 3000, 2, "Q_RUN_A"), quest(5, 1, 1, 1, 0, 0, 7, "Q_BOOK_A")});
    // Used here to make the manager write the file. 2500 + 100 = 2600 is below 3000, so only the
    // value changes and the count stays 0.
    m->QuestProceed(QuestType::Run_3000_meter, 0, 100);
    // Compares the whole file, so attribute order, the two-space indent and the byte order mark
    // are all fixed. A second quest that did not move is written along with the first.
    EXPECT_EQ(folder().readFile("Quest.xml"),
              std::optional<std::string>(
                  "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<QuestTable>\n"
                  "  <quest type=\"1\" complete=\"0\" nowcount=\"0\" maxcount=\"1\" nowvalue=\"2600\" maxvalue=\"3000\" "
                  "rewardcount=\"2\" stringType=\"Q_RUN_A\" />\n"
                  "  <quest type=\"5\" complete=\"1\" nowcount=\"1\" maxcount=\"1\" nowvalue=\"0\" maxvalue=\"0\" "
                  "rewardcount=\"7\" stringType=\"Q_BOOK_A\" />\n"
                  "</QuestTable>\n"));
}

TEST_F(QuestTest, TheContentIsTheUiStringOfTheKey) {
    // The string table is created first, so that it is there when the quest manager loads its
    // quests.
    SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
    QuestDataManager* m = createWith({quest(1, 0, 0, 1, 0, 3000, 2, "Q_RUN_A"), quest(2, 0, 0, 5, 0, 0, 2, "Q_UNKNOWN")});
    EXPECT_EQ(m->quest()->listQuest()[0]->questContent, "Run 3000m");
    // An unknown key does not fail the load. The content becomes the key followed by a fixed note.
    EXPECT_EQ(m->quest()->listQuest()[1]->questContent, "Q_UNKNOWN not regist string!");
    // A drawn quest keeps the content of its catalogue entry.
    m->AssignNewQuest();
    for (const auto& q : m->quest()->listQuest())
        EXPECT_EQ(q->questContent, q->questStringType == "Q_RUN_A" ? "Run 3000m" : q->questStringType + " not regist string!");
}

TEST_F(QuestTest, ADamagedFileIsSetAsideAndANewDrawTakesItsName) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The last three cases are well-formed XML with one fault each. That is enough to reject the
    // file as a whole: no quest is kept from it.
    const Case cases[] = {
        {"not XML", "<QuestTable><quest type="},
        {"a count that is no number",
         "<QuestTable><quest type=\"1\" complete=\"0\" nowcount=\"x\" maxcount=\"1\" nowvalue=\"0\" maxvalue=\"0\" "
         "rewardcount=\"2\" stringType=\"S\"/></QuestTable>"},
        {"a missing attribute",
         "<QuestTable><quest type=\"1\" complete=\"0\" nowcount=\"0\" maxcount=\"1\" nowvalue=\"0\" maxvalue=\"0\" "
         "rewardcount=\"2\"/></QuestTable>"},
        {"text between the quests", "<QuestTable>oops<quest type=\"1\" complete=\"0\" nowcount=\"0\" maxcount=\"1\" "
                                    "nowvalue=\"0\" maxvalue=\"0\" rewardcount=\"2\" stringType=\"S\"/></QuestTable>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(withCatalogue());
        setToday(2024, 3, 15);
        // The stored day equals today, so the new draw can only come from the damaged file and not
        // from the day check.
        h->runtime().prefs().setInt("quest_day", 15);
        ASSERT_TRUE(folder().writeFileAtomic("Quest.xml", c.bytes));
        QuestDataManager* m = create();
        EXPECT_EQ(m->quest()->listQuest().size(), 4u);
        EXPECT_EQ(onDisk().size(), 4u);
        const auto aside = setAside();
        ASSERT_EQ(aside.size(), 1u);
        // The damaged bytes are kept unchanged under the new name, so nothing the user had is lost
        // to the draw.
        EXPECT_EQ(folder().readFile(aside[0]), std::optional<std::string>(c.bytes));
        // Matched by its beginning only, since the rest of the line depends on the kind of damage.
        EXPECT_EQ(countStartingWith(*h, (h->dataDir() / "Quest.xml").string() + " load error : "), 1u);
    }
}

TEST_F(QuestTest, WithoutACatalogueNothingIsDrawnAndTheFileIsLeftAlone) {
    restart(withCatalogue(kQuests / "no-such-folder"));
    // The 16th against a stored 15, with an unfinished quest, makes a draw due, and there is no
    // catalogue to draw from.
    setToday(2024, 3, 16);
    h->runtime().prefs().setInt("quest_day", 15);
    const std::string held = questXml({quest(2, 0, 1, 5, 0, 0, 2, "HELD")});
    ASSERT_TRUE(folder().writeFileAtomic("Quest.xml", held));
    QuestDataManager* m = create();
    EXPECT_TRUE(h->logged("resource file not exist : Table/Quest"));
    // The draw came out empty; an empty list is never written.
    EXPECT_TRUE(m->quest()->listQuest().empty());
    // Saving reports false for an empty list and leaves the old file. "HELD" is gone from memory
    // here but still on disk.
    EXPECT_FALSE(m->SaveQuestFolder());
    EXPECT_EQ(folder().readFile("Quest.xml"), std::optional<std::string>(held));
    // With no quests in memory there is nothing to advance, and the call has no effect.
    m->QuestProceed(QuestType::Action_Combo, 1, 0);
    EXPECT_FALSE(m->IsThereQuestProceed());

    // A first run without the catalogue creates no file at all.
    restart(withCatalogue(kQuests / "no-such-folder"));
    setToday(2024, 3, 16);
    create();
    EXPECT_FALSE(folder().exists("Quest.xml"));
}

TEST_F(QuestTest, AMalformedCatalogueEntryIsLeftOutAndLogged) {
    restart(withCatalogue(kQuests / "malformed"));
    Tbl_Quest table("Table/Quest", true);
    // A bad catalogue entry costs only itself, and the good ones keep their order. The user's own
    // quest file is stricter, as one bad quest there rejects it all.
    EXPECT_EQ(keysOf(table.listQuest()), (std::vector<std::string>{"Q_GOOD_1", "Q_GOOD_2"}));
    EXPECT_EQ(countStartingWith(*h, "Table/Quest load error : "), 3u);
}

TEST_F(QuestTest, ALaterCopyStaysInertAndTheFirstSurvivesSceneLoads) {
    setToday(2024, 3, 15);
    // Registered under a prefab path so that the first manager comes from a template, while the
    // later copy is added by hand. Both ways must respect the one instance.
    h->runtime().templates().add("Prefabs/Manager/QuestDataManager",
                                 [](SceneObject& root) { root.addComponent<QuestDataManager>(); });
    SceneObject* first = h->runtime().templates().instantiate("Prefabs/Manager/QuestDataManager");
    ASSERT_TRUE(first);
    QuestDataManager* m = QuestDataManager::Instance();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->sceneObject(), first);
    EXPECT_TRUE(first->keptAcrossLoads());
    const auto keys = keysOf(m->quest()->listQuest());
    // The first manager has logged its start by now. Clearing the log makes the check below speak
    // of the later copy alone.
    h->clearLog();
    auto* later = SceneObject::create("QuestDataManager (2)")->addComponent<QuestDataManager>();
    EXPECT_EQ(QuestDataManager::Instance(), m);
    // The later copy has no quest table at all, so code must go through Instance() and not through
    // whichever component it finds.
    EXPECT_FALSE(later->quest());
    EXPECT_FALSE(later->sceneObject()->keptAcrossLoads());
    EXPECT_FALSE(h->logged("QuestDataManager is Awake"));
    // The later copy neither reloads nor redraws, so the first keeps the same quests in the same
    // order.
    EXPECT_EQ(keysOf(m->quest()->listQuest()), keys);
}
