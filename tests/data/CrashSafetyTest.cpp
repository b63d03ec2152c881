// A process killed at any moment of its saves leaves every record file and the preference store
// readable, each holding one whole save (its old or its new content, never a mix).

#include <gtest/gtest.h>

#include <csignal>

#include "data/money/QVMoneyManager.h"
#include "data/storage/RecordFile.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StorageTestSupport.h"

using namespace storage_test;

namespace {

const char* const kRecordFiles[] = {"StageSectionInfo.xml", "CustomSectionInfo.xml", "word_custom.xml", "Quest.xml",
                                    "Character.xml"};

engine::testing::HarnessOptions inFolder(const fs::path& dir) {
    engine::testing::HarnessOptions o;
    o.dataDir = dir;
    return o;
}

// Every file holds one generation; the medal balance holds it too (so the preference store is
// saved through the money manager, the way the game saves it).
void saveGeneration(std::uint32_t generation) {
    QVMoneyManager* money = QVMoneyManager::Instance();
    money->AddMedal(static_cast<int>(generation) - money->medal());
    for (const char* name : kRecordFiles) {
        pugi::xml_document doc;
        auto root = doc.append_child("records");
        for (int i = 0; i < 40; ++i) {
            auto r = root.append_child("record");
            r.append_attribute("index") = i;
            r.append_attribute("generation") = generation;
        }
        record::save(name, doc);
    }
}

}  // namespace

TEST(DataCrashChild, SaveLoop) {
    if (childMode() != "data-save-loop") GTEST_SKIP() << "runs as a child of the crash test";
    engine::testing::Harness h(inFolder(childPath()));
    engine::SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
    ChildReporter reporter;
    reporter.send(kAlive);
    std::uint32_t generation = static_cast<std::uint32_t>(QVMoneyManager::Instance()->medal());
    reporter.send(generation);  // what is on disk now counts as committed
    for (;;) {
        ++generation;
        saveGeneration(generation);
        reporter.send(generation);
    }
}

TEST(DataCrashSafety, KilledDuringSavesLeavesEveryFileReadable) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        engine::testing::Harness h(inFolder(data));
        engine::SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        saveGeneration(1);
    }
    auto observe = [&]() -> std::optional<std::uint32_t> {
        engine::testing::Harness h(inFolder(data));
        // The store opened without being set aside, and every record file parses.
        EXPECT_FALSE(anyNameContains(data, ".bad-")) << "something was set aside";
        std::uint32_t prefsGeneration = static_cast<std::uint32_t>(h.runtime().prefs().getInt("word_medal", -1));
        for (const char* name : kRecordFiles) {
            pugi::xml_document doc;
            if (record::load(name, doc) != record::LoadResult::Loaded) {
                ADD_FAILURE() << name << " unreadable after a kill";
                return std::nullopt;
            }
            std::uint32_t first = doc.document_element().first_child().attribute("generation").as_uint();
            for (auto r : doc.document_element().children())
                if (r.attribute("generation").as_uint() != first) {
                    ADD_FAILURE() << name << " mixes two generations";
                    return std::nullopt;
                }
            // Each file is replaced whole, after the store: never ahead of the store by more than the
            // save in flight. (It may lag further: a killed round can leave it at an older save.)
            if (first > prefsGeneration + 1) {
                ADD_FAILURE() << name << " holds generation " << first << ", the store " << prefsGeneration;
                return std::nullopt;
            }
        }
        return prefsGeneration;
    };
    CrashStats stats = runCrashLoop("DataCrashChild.SaveLoop",
                                    {std::string(kChildModeVar) + "=data-save-loop",
                                     std::string(kChildPathVar) + "=" + data.string()},
                                    observe, 200, std::chrono::seconds(150), std::chrono::microseconds(40000));
    EXPECT_GE(stats.kills, 200) << "only " << stats.kills << " kills in " << stats.seconds << " s";
}
