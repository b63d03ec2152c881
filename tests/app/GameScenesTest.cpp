// The game's scenes: all registered with their build indices, each built with its own controller.

#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "battle/lobby/BattleControlManager.h"
#include "battle/match/BattleGameControlMgr.h"
#include "data/loading/LoadingCheckManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventManager.h"
#include "game/course/SelectLevelControlMgr.h"
#include "game/menus/CustomControlMgr.h"
#include "game/menus/ShopControlMgr.h"
#include "game/menus/StageControlMgr.h"
#include "game/menus/StickerControlMgr.h"
#include "game/menus/UpgradeControlMgr.h"
#include "game/play/GameControlMgr.h"
#include "game/speech/PrepareMainMgr.h"
#include "game/story/EndingMgr.h"
#include "game/story/PrologueMgr.h"

using engine::testing::Harness;

namespace {
// Whether the active scene holds a live T.
template <class T>
bool activeSceneHolds(engine::Runtime& runtime) {
    // The runtime's list is not limited to one scene, so the owner's scene is compared too: a T
    // that lives on elsewhere does not count. The dynamic_cast also accepts classes derived from
    // T.
    for (engine::Component* c : runtime.components())
        if (dynamic_cast<T*>(c) && c->sceneObject()->scene() == runtime.scenes().activeScene()) return true;
    return false;
}

using ControllerCheck = bool (*)(engine::Runtime&);
// Pairs a scene name with the check for its controller. The keys are views of string literals, so
// they stay valid for the whole run. A scene in kGameScenes without an entry here stops the test
// at the lookup below, so a new scene needs a line in this map and a new scene count.
const std::map<std::string_view, ControllerCheck> kControllers = {
    {"Loading", activeSceneHolds<LoadingCheckManager>},
    {"Prologue", activeSceneHolds<PrologueMgr>},
    {"StageSection", activeSceneHolds<StageControlMgr>},
    {"CustomWord", activeSceneHolds<CustomControlMgr>},
    {"Shop", activeSceneHolds<ShopControlMgr>},
    {"Sticker", activeSceneHolds<StickerControlMgr>},
    {"Upgrade", activeSceneHolds<UpgradeControlMgr>},
    {"Battle", activeSceneHolds<BattleControlManager>},
    {"PrepareMain", activeSceneHolds<PrepareMainMgr>},
    {"Main", activeSceneHolds<GameControlMgr>},
    {"MainBattle", activeSceneHolds<battle::BattleGameControlMgr>},
    {"Ending", activeSceneHolds<EndingMgr>},
    {"SelectLevel", activeSceneHolds<SelectLevelControlMgr>},
};
}  // namespace

// Walks through kGameScenes in table order within one runtime, so each scene is entered from the
// one before it. Loading is run first, outside the loop, because the loop reads
// SceneControlManager after each change and that manager has to exist by then.
TEST(GameScenes, EverySceneIsBuiltWithItsControllerWhichStoresItsId) {
    Harness h;
    registerGameScenes(h.runtime());
    EXPECT_FALSE(h.loggedContaining("has no builder"));
    EventManager::checkInstance();
    auto& scenes = h.runtime().scenes();
    ASSERT_EQ(scenes.sceneCount(), 13u);
    scenes.loadScene("Loading");
    h.frame(2);
    ASSERT_NE(SceneControlManager::Instance(), nullptr);
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::loading);

    // Carries the last expected id from one pass to the next. It starts as loading, the id just
    // checked, so a scene without an id has a value to be compared with even if it comes first.
    GAME_SCENE previous = GAME_SCENE::loading;
    for (const GameSceneInfo& info : kGameScenes) {
        SCOPED_TRACE(std::string(info.sceneName));
        EXPECT_EQ(scenes.buildIndex(info.sceneName), info.buildIndex);
        ASSERT_TRUE(scenes.loadScene(std::string(info.sceneName)));
        // One frame applies the load and starts the controller; a scene may move on in the next
        // ("PrepareMain" with nothing to prepare goes straight to "Main").
        h.frame();
        EXPECT_EQ(scenes.activeScene()->buildIndex(), info.buildIndex);
        // The lookup is asserted before the call, since calling through the end iterator would be
        // undefined.
        auto controller = kControllers.find(info.sceneName);
        ASSERT_NE(controller, kControllers.end());
        EXPECT_TRUE(controller->second(h.runtime()));
        // "SelectLevel" has no id and keeps the one shown before it.
        GAME_SCENE expected = info.id.value_or(previous);
        EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, expected);
        previous = expected;
    }
    EXPECT_TRUE(h.logged("OnLevelWasLoaded : 12"));
}

TEST(Options, ParsesEveryOptionAndRefusesBadOnes) {
    std::string error;
    // The list holds the arguments alone, without a program name. Each value follows its option as
    // a separate string.
    auto o = parseOptions({"--data-dir", "/d", "--resources", "/r", "--headless", "--frames", "3", "--seconds", "1.5",
                           "--settings", "s.conf", "--screenshot", "shot.png"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/d");
    EXPECT_EQ(o->resourcesDir, "/r");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 3u);
    EXPECT_DOUBLE_EQ(o->seconds, 1.5);
    EXPECT_EQ(o->settingsFile, "s.conf");
    EXPECT_EQ(o->screenshot, "shot.png");

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    // The exact message is compared, which tells a missing value from a bad one: "--frames" at the
    // end of the list has no value, while "-1" after "--seconds" is taken as its value and then
    // refused as a number.
    for (const Bad& b : {Bad{{"--frames"}, "--frames needs a value"}, Bad{{"--frames", "x"}, "--frames takes a whole number"},
                         Bad{{"--seconds", "-1"}, "--seconds takes a number of seconds"},
                         Bad{{"--bogus"}, "unknown option --bogus"}}) {
        // Emptied for each case, so a message left by the case before cannot pass for this one.
        error.clear();
        EXPECT_FALSE(parseOptions(b.args, error));
        EXPECT_EQ(error, b.error);
    }
}

TEST(Options, FramesAndSecondsTakeOnlyFiniteCountsOfAtLeastZero) {
    struct Case {
        const char* option;
        const char* value;
        bool accepted;
    };
    // Edge cases of number parsing. Zero and the exponent form 1e2 are accepted, but hexadecimal,
    // a leading space and a trailing letter are not. 1e400 is beyond the range of a double, and
    // 99999999999999999999 is larger than the greatest 64-bit value, 18446744073709551615, so both
    // must be refused rather than become infinity or a wrapped count.
    const Case cases[] = {
        {"--seconds", "0", true},      {"--seconds", "2.5", true},     {"--seconds", "1e2", true},
        {"--seconds", "nan", false},   {"--seconds", "NAN", false},    {"--seconds", "-nan", false},
        {"--seconds", "inf", false},   {"--seconds", "infinity", false}, {"--seconds", "-inf", false},
        {"--seconds", "1e400", false}, {"--seconds", "-1", false},     {"--seconds", "-0.5", false},
        {"--seconds", "", false},      {"--seconds", " 1", false},     {"--seconds", "1s", false},
        {"--seconds", "0x10", false},  {"--frames", "0", true},        {"--frames", "7", true},
        {"--frames", "-1", false},     {"--frames", "nan", false},     {"--frames", "inf", false},
        {"--frames", "1.5", false},    {"--frames", "", false},        {"--frames", "99999999999999999999", false},
    };
    for (const Case& c : cases) {
        // The quotes make an empty value or a leading space visible in a failure report.
        SCOPED_TRACE(std::string(c.option) + " '" + c.value + "'");
        std::string error;
        const auto o = parseOptions({c.option, c.value}, error);
        EXPECT_EQ(o.has_value(), c.accepted) << error;
        // A refusal must come with a message, whatever its wording; the test above pins down the
        // texts.
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
    }
}
