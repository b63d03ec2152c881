// The loading scene with the real scenes and the shipped resources: a first run reaches the
// prologue, a restart the stage screen, and damaged files do not stop it.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/events/EventManager.h"

namespace fs = std::filesystem;
using engine::testing::Harness;

namespace {

fs::path freshFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / "lexidash-tests" / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

engine::testing::HarnessOptions gameIn(const fs::path& dir) {
    engine::testing::HarnessOptions o;
    o.dataDir = dir;
    o.resources = defaultResourcesDir();
    return o;
}

// Starts the game as the executable does and runs until the active scene changes from
// "Loading" (or the time runs out). Returns the scene's name and when it was entered.
std::pair<std::string, double> runLoading(Harness& h, double limitSeconds) {
    registerGameScenes(h.runtime());
    EventManager::checkInstance();
    h.runtime().scenes().loadScene("Loading");
    h.frame();
    while (h.runtime().realTime() < limitSeconds) {
        h.frame();
        const auto& name = h.runtime().scenes().activeScene()->name();
        if (name != "Loading") return {name, h.runtime().realTime()};
    }
    return {"Loading", h.runtime().realTime()};
}

bool anyAside(const fs::path& dir, const std::string& prefix) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix + ".bad-", 0) == 0) return true;
    return false;
}

}  // namespace

TEST(LoadingFlow, FirstRunReachesThePrologueAfterTheBarThenARestartTheStageScreen) {
    fs::path dir = freshFolder("flow-first");
    {
        Harness h(gameIn(dir));
        auto [scene, at] = runLoading(h, 20.0);
        EXPECT_EQ(scene, "Prologue");
        EXPECT_GE(at, 5.0);
        h.runtime().requestQuit();
        h.frame();
    }
    for (const char* file : {"StageSectionInfo.xml", "CustomSectionInfo.xml", "word_custom.xml", "preferences.sqlite3"})
        EXPECT_TRUE(fs::exists(dir / file)) << file;
    {
        Harness h(gameIn(dir));
        EXPECT_EQ(h.runtime().prefs().getInt("word_medal", -1), 10);
        EXPECT_TRUE(h.runtime().prefs().hasKey("word_day"));
        auto [scene, at] = runLoading(h, 20.0);
        EXPECT_EQ(scene, "StageSection");
        EXPECT_GE(at, 5.0);
    }
    fs::remove_all(dir);
}

TEST(LoadingFlow, DamagedFilesAreSetAsideAndTheGameGoesOn) {
    for (const char* damaged : {"word_custom.xml", "StageSectionInfo.xml"}) {
        SCOPED_TRACE(damaged);
        fs::path dir = freshFolder("flow-damaged");
        {
            Harness h(gameIn(dir));
            runLoading(h, 20.0);
        }
        {
            std::ofstream(dir / damaged) << "<not-xml";
        }
        Harness h(gameIn(dir));
        auto [scene, at] = runLoading(h, 20.0);
        EXPECT_EQ(scene, "StageSection");
        EXPECT_TRUE(anyAside(dir, damaged));
        EXPECT_TRUE(fs::exists(dir / damaged));
        fs::remove_all(dir);
    }
}

TEST(LoadingFlow, TheFirstPassCopiesEachManagerOnceInOrderAndASecondPassNone) {
    fs::path dir = freshFolder("flow-templates");
    Harness h(gameIn(dir));
    runLoading(h, 20.0);
    const std::vector<std::string> order = {"RunnerManager is Awake", "Admob_Controller is Awake", "StageManager is Awake",
                                            "QuestDataManager is Awake", "PlayGameMgr is Awake"};
    auto log = h.logTexts();
    std::vector<std::string> seen;
    for (const auto& line : log)
        if (std::find(order.begin(), order.end(), line) != order.end()) seen.push_back(line);
    EXPECT_EQ(seen, order);

    // A change of course goes back through the loading scene: nothing is copied again, and a
    // first run goes to the prologue again.
    h.clearLog();
    h.runtime().scenes().loadScene("Loading");
    h.frame();
    double entered = h.runtime().realTime();
    std::string scene = "Loading";
    while (h.runtime().realTime() < entered + 20.0 && scene == "Loading") {
        h.frame();
        scene = h.runtime().scenes().activeScene()->name();
    }
    EXPECT_EQ(scene, "Prologue");
    EXPECT_GE(h.runtime().realTime() - entered, 5.0);
    for (const auto& line : order) EXPECT_FALSE(h.logged(line)) << line;
    fs::remove_all(dir);
}
