// Quitting, announced scene loads, the plug-in path, and the application state queries.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/app/ExecuteManager.h"
#include "framework/app/GameApplication.h"
#include "framework/app/NativePluginLoader.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/EventManager.h"
#include "framework/input/InputManager.h"
#include "framework/screen/ResolutionManager.h"

using engine::testing::Harness;

namespace {

// Records exit events by address and counts refused exits. The pointers are only compared, never
// followed, since an event need not outlive its dispatch. The harness comes first because the
// event manager is fetched while the members are being built.
struct QuitTest : ::testing::Test {
    Harness h;
    EventManager* bus = EventManager::Instance();
    std::vector<EventBase*> exits;
    int canceled = 0;
    void SetUp() override {
        bus->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_EXIT, 2,
                                    [this](EventBase& e) { exits.push_back(&e); });
        bus->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_EXIT_CANCELED, 2,
                                    [this](EventBase&) { ++canceled; });
    }
};

}  // namespace

// exitGame only marks the exit as licit and asks for it; the event is sent while the frame runs,
// and that frame returns false. Comparing with the cached common event shows that the exit gets an
// event object of its own.
TEST_F(QuitTest, QuitThroughTheShellSendsExactlyOneNewExitEvent) {
    ExecuteManager::exitGame();
    EXPECT_TRUE(ExecuteManager::Instance()->licitExit);
    EXPECT_TRUE(exits.empty());  // the platform quits at the end of the frame
    EXPECT_FALSE(h.runtime().frame());
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NE(exits[0], bus->cachedEvent_CommonEvent.get());
    EXPECT_TRUE(h.runtime().hasQuit());
}

// This route bypasses exitGame, so licitExit stays false, yet the listeners still get exactly one
// event.
TEST_F(QuitTest, QuitFromThePlatformSendsExactlyOneNewExitEvent) {
    h.frame();
    h.runtime().requestQuit();
    h.frame();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NE(exits[0], bus->cachedEvent_CommonEvent.get());
    EXPECT_FALSE(ExecuteManager::Instance()->licitExit);
}

// With tacit exit disallowed, a platform request is turned down during the frame: the frame
// returns true, the cancel listener runs once and no exit event is sent. The setting is left as it
// is, and exitGame still gets through.
TEST_F(QuitTest, RefusedQuitIsLoggedAnnouncedAndCanceled) {
    ExecuteManager::setAllowTacitExit(false);
    h.runtime().requestQuit();
    EXPECT_TRUE(h.runtime().frame());
    EXPECT_FALSE(h.runtime().hasQuit());
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(canceled, 1);
    EXPECT_TRUE(h.logged("User Try Forced Exit"));
    // The dialog's way still quits.
    ExecuteManager::exitGame();
    h.frame();
    EXPECT_EQ(exits.size(), 1u);
}

// The test never saves by itself. A second Preferences object reads the file from disk, so a 7 can
// only come from the flush on quitting; a missing entry would give the default 0.
TEST_F(QuitTest, QuitFlushesUnsavedPreferences) {
    auto dir = h.dataDir();
    h.runtime().prefs().setInt("set_at_exit", 7);
    h.runtime().requestQuit();
    h.frame();
    engine::Preferences reopened;
    ASSERT_TRUE(reopened.open(dir / h.runtime().config().preferencesFile));
    EXPECT_EQ(reopened.getInt("set_at_exit", 0), 7);
}

// The lock also excludes a second manager within the same process, which lets one test play both
// holders. The last release leaves the lock free for tests that run later.
TEST(SingleInstanceLock, OneHolderAtATime) {
    Harness h;
    ExecuteManager* manager = ExecuteManager::Instance();
    ASSERT_TRUE(manager->init());
    ExecuteManager other;  // a second holder in another process would be refused the same way
    EXPECT_FALSE(other.init());
    manager->release();
    EXPECT_TRUE(other.init());
    other.release();
}

// ---- announced scene loads ------------------------------------------------------------------

namespace {
// Keeps a copy of every load request, so its fields can be read after the dispatch is over.
// cancelNext is the number of coming requests to refuse, and it counts down by itself. Requests
// are recorded before they are refused, so refused ones are in the list too.
struct LoadTest : ::testing::Test {
    Harness h;
    EventManager* bus = EventManager::Instance();
    std::vector<Event_RequestLoadLevel> seen;
    int cancelNext = 0;
    void SetUp() override {
        h.runtime().scenes().registerScene("Main", 9, [](engine::Scene&) {});
        h.runtime().scenes().registerScene("Upgrade", 3, [](engine::Scene&) {});
        bus->registerEventProcessor(nullptr, EVENT_SYSTEM::EVENT_APPLICATION_REQUEST_LOAD_LEVEL, 2, [this](EventBase& e) {
            // The cast relies on this processor being registered for the load request type alone.
            auto& request = static_cast<Event_RequestLoadLevel&>(e);
            seen.push_back(request);
            if (cancelNext > 0) {
                --cancelNext;
                e.cancel();
            }
        });
    }
};
}  // namespace

// The target that is not used has a fixed empty form: index -1 for a load by name, and no name for
// a load by index. No frame is run, as the announcement is sent during the call itself.
TEST_F(LoadTest, RequestCarriesHowTheSceneIsLoaded) {
    GameApplication::LoadLevel("Main");
    GameApplication::LoadLevelAdditiveAsync(3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].sceneName, std::optional<std::string>("Main"));
    EXPECT_EQ(seen[0].sceneIndex, -1);
    EXPECT_FALSE(seen[0].additive);
    EXPECT_FALSE(seen[0].async);
    EXPECT_EQ(seen[1].sceneName, std::nullopt);
    EXPECT_EQ(seen[1].sceneIndex, 3);
    EXPECT_TRUE(seen[1].additive);
    EXPECT_TRUE(seen[1].async);
}

// A refusal must apply to one request only. The blocking load is refused and the async load after
// it succeeds; then an async load by index is refused, which returns null, and the same call made
// again returns an operation that is done after one frame.
TEST_F(LoadTest, CanceledAnnouncementLoadsNothingAndTheNextStartsUncanceled) {
    cancelNext = 1;
    GameApplication::LoadLevel("Main");
    h.frame();
    EXPECT_NE(GameApplication::loadedLevelName(), "Main");
    EXPECT_NE(GameApplication::LoadLevelAsync("Main"), nullptr);
    h.frame();
    EXPECT_EQ(GameApplication::loadedLevelName(), "Main");  // the async one went ahead
    cancelNext = 1;
    EXPECT_EQ(GameApplication::LoadLevelAsync(3), nullptr);
    auto op = GameApplication::LoadLevelAsync(3);
    ASSERT_NE(op, nullptr);
    h.frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameApplication::loadedLevel(), 3);
}

// ---- plug-in path ---------------------------------------------------------------------------

namespace {
// Restores PATH when the test ends, also after a failed ASSERT, because the environment is shared
// by the whole process. The value is copied since a later setenv may invalidate the pointer from
// getenv. The flag tells an unset PATH from an empty one.
struct PathGuard {
    std::string saved;
    bool had;
    PathGuard() {
        const char* p = std::getenv("PATH");
        had = p != nullptr;
        if (p) saved = p;
    }
    ~PathGuard() {
        if (had) ::setenv("PATH", saved.c_str(), 1);
        else ::unsetenv("PATH");
    }
};
}  // namespace

// The folder goes to the end, after a colon, and the whole new value is logged. A second call
// finds it there, so it changes and logs nothing.
TEST(PluginPath, AddsTheFolderOnceAndCopesWithoutAPath) {
    Harness h;
    PathGuard guard;
    const std::string folder = GameApplication::dataPath() + "/Plugins";

    ::setenv("PATH", "/usr/bin:/bin", 1);
    h.clearLog();
    NativePluginLoader::tryAddPath();
    EXPECT_EQ(std::string(std::getenv("PATH")), "/usr/bin:/bin:" + folder);
    EXPECT_TRUE(h.logged("PATH Added : /usr/bin:/bin:" + folder));

    h.clearLog();
    NativePluginLoader::tryAddPath();
    EXPECT_EQ(std::string(std::getenv("PATH")), "/usr/bin:/bin:" + folder);
    EXPECT_TRUE(h.logTexts().empty());

    ::unsetenv("PATH");
    NativePluginLoader::tryAddPath();
    // Must stop the test on null, since building a std::string from a null pointer is undefined.
    ASSERT_NE(std::getenv("PATH"), nullptr);
    // With no earlier value there is no leading colon, which would add an empty entry that POSIX
    // systems read as the current directory.
    EXPECT_EQ(std::string(std::getenv("PATH")), folder);
}

// ---- state queries --------------------------------------------------------------------------

TEST(StateQueries, CommonStateConversions) {
    // Unknown turns into false, so a round trip through bool does not preserve it.
    EXPECT_FALSE(CommonUtility::commonStateToBoolean(COMMON_STATE::CS_UNKNOWN));
    EXPECT_FALSE(CommonUtility::commonStateToBoolean(COMMON_STATE::CS_FALSE));
    EXPECT_TRUE(CommonUtility::commonStateToBoolean(COMMON_STATE::CS_TRUE));
    EXPECT_EQ(CommonUtility::booleanToCommonState(false), COMMON_STATE::CS_FALSE);
    EXPECT_EQ(CommonUtility::booleanToCommonState(true), COMMON_STATE::CS_TRUE);
    EXPECT_EQ(static_cast<int>(COMMON_STATE::CS_UNKNOWN), -1);
}

// The second read still gives true after the device has left full screen, so the value is kept and
// not read again. The inner scope ends the first run, and false from the next harness shows that
// the kept value does not outlive it.
TEST(StateQueries, ScreenModeKeepsTheFirstValueReadInARun) {
    {
        Harness h;
        h.runtime().device().setFullScreen(true);
        EXPECT_TRUE(ResolutionManager::ScreenMode());
        h.runtime().device().setFullScreen(false);
        EXPECT_TRUE(ResolutionManager::ScreenMode());
    }
    Harness h;
    EXPECT_FALSE(ResolutionManager::ScreenMode());  // a new run reads again
}

// Pausing does not count as losing the foreground. No key was pressed, so the key query stays
// false.
TEST(StateQueries, ForegroundEvenWhilePaused) {
    Harness h;
    h.runtime().setPaused(true);
    EXPECT_TRUE(InputManager::isForegroundWindow());
    EXPECT_FALSE(InputManager::isKeyDown(27, true));
}
