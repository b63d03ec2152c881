// A process killed at any moment of an option-file save or an object-store save leaves the
// file whole: the old or the new save, never a mix, and nothing set aside.

#include <gtest/gtest.h>

#include "data/options/OptionFileManager.h"
#include "data/storage/XmlDataAccesor.h"
#include "engine/testing/Harness.h"
#include "tests/data/StoredScore.h"
#include "tests/engine/StorageTestSupport.h"

using namespace storage_test;

namespace {

// Each save writes this many number and string pairs, and the stored object's history has the same
// length. One shared value spread over many entries is what lets a reader notice a file made of
// two saves.
constexpr int kEntries = 60;

engine::testing::HarnessOptions inFolder(const fs::path& dir) {
    engine::testing::HarnessOptions o;
    o.dataDir = dir;
    return o;
}

// Puts one generation number into every entry of both stores, so any two entries that disagree
// prove a mix. The options are saved before the object, and the crash test's bounds on the object
// depend on that order.
void saveGeneration(OptionFileManager& options, std::uint32_t generation) {
    for (int i = 0; i < kEntries; ++i) {
        options.setInt("n" + std::to_string(i), static_cast<int>(generation));
        options.setString("s" + std::to_string(i), "generation " + std::to_string(generation));
    }
    options.saveSettings();
    // Generation 7 gives best 7, player "g7" and sixty sevens as history.
    Score score{static_cast<int>(generation), "g" + std::to_string(generation),
                std::vector<int>(kEntries, static_cast<int>(generation))};
    CXmlDataAccesor::SavePersistanceData(score, "Score");
}

}  // namespace

TEST(OptionStoreCrashChild, SaveLoop) {
    // The loop below has no exit, so in an ordinary run of the test program this must skip.
    if (childMode() != "option-store-loop") GTEST_SKIP() << "runs as a child of the crash test";
    engine::testing::Harness h(inFolder(childPath()));
    OptionFileManager options("options.txt", false);
    ChildReporter reporter;
    reporter.send(kAlive);
    // A restarted child goes on from the number it finds stored, so generations keep rising from
    // one kill to the next.
    auto generation = static_cast<std::uint32_t>(options.getInt("n0", 0));
    reporter.send(generation);
    for (;;) {
        ++generation;
        saveGeneration(options, generation);
        // Sent only after both saves have returned, so a reported generation is one whose save was
        // completed.
        reporter.send(generation);
    }
}

TEST(OptionStoreCrashSafety, KilledDuringSavesLeavesOneWholeSave) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        // Generation 1 is stored before any child runs, so even a kill before the child's first
        // save leaves something to check. The scope closes this harness before another one opens
        // the folder.
        engine::testing::Harness h(inFolder(data));
        OptionFileManager options("options.txt", false);
        saveGeneration(options, 1);
    }
    // Opens the folder afresh and returns the generation of the options, or nothing once a check
    // has failed.
    auto observe = [&]() -> std::optional<std::uint32_t> {
        engine::testing::Harness h(inFolder(data));
        OptionFileManager options("options.txt", false);
        EXPECT_FALSE(anyNameContains(data, ".bad-")) << "something was set aside";
        // With every entry missing, all numbers would agree on -1, but the string check still
        // fails at entry 0, as "" is not "generation -1".
        const int first = options.getInt("n0", -1);
        for (int i = 0; i < kEntries; ++i) {
            if (options.getInt("n" + std::to_string(i), -1) != first ||
                options.getString("s" + std::to_string(i), "") != "generation " + std::to_string(first)) {
                ADD_FAILURE() << "the option file mixes two saves at entry " << i;
                return std::nullopt;
            }
        }
        Score score;
        if (!CXmlDataAccesor::LoadPersistanceData(score, "Score")) {
            ADD_FAILURE() << "the stored object is unreadable after a kill";
            return std::nullopt;
        }
        // The object is saved after the options, so never ahead of them. (It may lag further: a
        // killed round can leave it at an older save.)
        if (score.best > first || score.player != "g" + std::to_string(score.best)) {
            ADD_FAILURE() << "object at " << score.best << ", options at " << first;
            return std::nullopt;
        }
        for (int h2 : score.history)
            if (h2 != score.best) {
                ADD_FAILURE() << "the stored object mixes two saves";
                return std::nullopt;
            }
        return static_cast<std::uint32_t>(first);
    };
    CrashStats stats = runCrashLoop("OptionStoreCrashChild.SaveLoop",
                                    {std::string(kChildModeVar) + "=option-store-loop",
                                     std::string(kChildPathVar) + "=" + data.string()},
                                    observe, 150, std::chrono::seconds(120), std::chrono::microseconds(40000));
    // The same 150 is given to the loop, so a run that ends with fewer kills fails instead of
    // passing on thin evidence.
    EXPECT_GE(stats.kills, 150) << "only " << stats.kills << " kills in " << stats.seconds << " s";
}
