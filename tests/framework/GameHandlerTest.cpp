// The game handler's globals: freeze and pause, variables, tables and the player.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/legacy/BaseLangData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/core/Scene.h"
#include "framework/legacy/GameHandler.h"
#include "framework/legacy/LevelHandler.h"

using engine::SceneObject;
using engine::testing::Harness;
using GH = GameHandler;

// The steps share one handler, so each row starts from the state the row above left and the order
// of rows matters. Pausing adds one to the same count that freezing uses, and unpausing takes one
// off. The count may drop below zero: an unpause at 0 gives -1, the next pause brings it back to 0
// and time still runs at factor 1 although the game counts as paused, and only the second pause
// reaches 1 and stops time.
TEST(GameHandler, FreezeAndPauseSequences) {
    struct Step {
        enum { Freeze, Unfreeze, Pause, Unpause } what;
        int count;
        bool paused;
        float factor;
    };
    Harness h;
    const Step steps[] = {
        {Step::Freeze, 1, false, 0.0f},   {Step::Freeze, 2, false, 0.0f},   {Step::Unfreeze, 1, false, 0.0f},
        {Step::Unfreeze, 0, false, 1.0f}, {Step::Unpause, -1, false, 1.0f}, {Step::Pause, 0, true, 1.0f},
        {Step::Pause, 1, true, 0.0f},     {Step::Unpause, 0, false, 1.0f},
    };
    for (const Step& s : steps) {
        switch (s.what) {
        case Step::Freeze: GH::FreezeTime(true); break;
        case Step::Unfreeze: GH::FreezeTime(false); break;
        case Step::Pause: GH::PauseGame(true); break;
        case Step::Unpause: GH::PauseGame(false); break;
        }
        // All three values are compared after each step, since the paused flag and the freeze
        // count can disagree, as they do in the row that pauses at -1.
        EXPECT_EQ(GH::FreezeCount(), s.count);
        EXPECT_EQ(GH::IsGamePaused(), s.paused);
        EXPECT_EQ(GH::TimeFactor(), s.factor);
    }
}

// The scale is set before the frame runs, so that frame's step already carries it: 1/64 of a
// second times 0.5 is 0.0078125.
TEST(GameHandler, DeltaTimeFollowsTheTimeScaleAndTheFreeze) {
    Harness h;
    engine::Time::setTimeScale(0.5f);
    h.frame();
    EXPECT_FLOAT_EQ(GH::DeltaTime(), (1.0f / 64.0f) * 0.5f);  // the harness step at half speed
    GH::FreezeTime(true);
    // No frame runs between the freeze and this read, so the freeze has to act on the value at the
    // moment it is asked for.
    EXPECT_EQ(GH::DeltaTime(), 0.0f);
}

// String variables, number variables and costumes are separate stores that differ in how they
// answer for an absent key: nullopt for a string, 0 for a number or a costume.
TEST(GameHandler, VariablesAndTables) {
    Harness h;
    EXPECT_EQ(GH::GetVariable("k"), std::nullopt);
    EXPECT_FALSE(GH::CheckVariable("k", ""));
    GH::SetVariable("k", "v");
    // Setting an existing key replaces its value; the check below would fail if the first value
    // were kept.
    GH::SetVariable("k", "w");
    EXPECT_TRUE(GH::CheckVariable("k", "w"));
    EXPECT_FALSE(GH::CheckVariable("k", "W"));
    GH::RemoveVariable("k");
    // Removing a key that is already gone must be harmless.
    GH::RemoveVariable("k");
    EXPECT_EQ(GH::GetVariable("k"), std::nullopt);

    GH::SetNumberVariable("n", 3);
    struct Check {
        const char* key;
        GH::ValueCheck type;
        bool result;
    };
    // The stored number is the left side of the comparison: 3 LESS 5 holds, 3 GREATER 5 does not.
    // A missing key fails all three comparisons. It is not treated as 0, although reading it gives
    // 0 and 0 is less than 5.
    for (Check c : {Check{"n", GH::ValueCheck::LESS, true}, Check{"n", GH::ValueCheck::GREATER, false},
                    Check{"n", GH::ValueCheck::EQUALS, false}, Check{"missing", GH::ValueCheck::LESS, false},
                    Check{"missing", GH::ValueCheck::GREATER, false}, Check{"missing", GH::ValueCheck::EQUALS, false}}) {
        EXPECT_EQ(GH::CheckNumberVariable(c.key, 5, c.type), c.result) << c.key << static_cast<int>(c.type);
    }
    EXPECT_EQ(GH::GetNumberVariable("missing"), 0.0f);
    GH::RemoveNumberVariable("n");
    // After removal the read falls back to 0, so this getter alone cannot tell an absent number
    // from a stored zero.
    EXPECT_EQ(GH::GetNumberVariable("n"), 0.0f);

    GH::AddCostume(4, 1);
    // The first argument is the key. Adding to key 4 again replaces 1 with 2 and leaves a single
    // entry.
    GH::AddCostume(4, 2);
    EXPECT_EQ(GH::Costume().size(), 1u);
    EXPECT_EQ(GH::GetCostume(4), 2);
    EXPECT_EQ(GH::GetCostume(5), 0);
    EXPECT_TRUE(GH::HasCostume(4));
    GH::RemoveCostume(4);
    EXPECT_FALSE(GH::HasCostume(4));

    GH::SetControlType(GH::ControlType::MENU);
    EXPECT_TRUE(GH::IsControlMenu());
    EXPECT_FALSE(GH::IsControlField());
    GH::SetLanguage(3);
    EXPECT_EQ(GH::GetLanguage(), 3);
    GH::SetEnableNextEventStep(true);
    EXPECT_TRUE(GH::GetEnableNextEventStep());
}

// The player slot destroys the object it held when a different one is stored. Storing the same
// object again has to be recognised, or the handler would destroy the very player it is about to
// keep.
TEST(GameHandler, PlayerReplacedIsDestroyedAndTheSamePlayerLives) {
    Harness h;
    SceneObject* first = SceneObject::create("first");
    // A handle can be asked whether its object still lives; the raw pointer could not be used for
    // that once the object is destroyed.
    engine::Handle<SceneObject> firstHandle(first);
    GH::SetPlayer(first);
    GH::SetPlayer(first);  // the same object twice: it lives
    // The frame gives a postponed destruction the chance to run, so a player merely marked for
    // removal would be caught here too.
    h.frame();
    EXPECT_TRUE(firstHandle.alive());
    EXPECT_EQ(GH::GetPlayer(), first);

    SceneObject* second = SceneObject::create("second");
    GH::SetPlayer(second);
    EXPECT_FALSE(firstHandle.alive());  // at once
    EXPECT_EQ(GH::GetPlayer(), second);
    GH::SetPlayer(nullptr);
    EXPECT_EQ(GH::GetPlayer(), nullptr);
}

// The first handler stays the instance. The copy is reported in the log with its object's name and
// its component's type.
TEST(GameHandler, ASecondCopyRemovesItself) {
    Harness h;
    GameHandler* held = GH::Instance();
    SceneObject::create("copy")->addComponent<GameHandler>();
    EXPECT_TRUE(h.logged("Duplicated UniqueComponent <copy (GameHandler)>."));
    EXPECT_EQ(GH::Instance(), held);
}

// ClearData rebuilds the data objects and empties the variables and costumes, while the language,
// control type, pause state and player carry over. The broken files make sure the rebuild yields
// objects even when parsing fails.
TEST(GameHandler, ResetBuildsEveryLegacyObjectAndKeepsTheRest) {
    // Damaged resources: a language list and a string table that do not parse.
    auto root = std::filesystem::temp_directory_path() / ("lexi-gh-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "_Settings");
    // The stream is a temporary, so the file is closed and its text flushed at the end of this
    // statement, before the harness starts.
    std::ofstream(root / "_Settings" / "languages.xml") << "<languages><language id=\"x\">";
    std::ofstream(root / "_Settings" / "StringTable.xml") << "<StringTable><Data key=";
    {
        // The harness lives inside this block so that it is gone before the folder it reads from
        // is deleted.
        engine::testing::HarnessOptions options;
        options.resources = root;
        Harness h(options);
        GH::SetLanguage(2);
        GH::SetControlType(GH::ControlType::EVENT);
        GH::PauseGame(true);
        SceneObject* player = SceneObject::create("player");
        GH::SetPlayer(player);
        GH::SetVariable("v", "1");
        GH::AddCostume(1, 1);

        GH::Instance()->ClearData();
        EXPECT_NE(GH::Languages(), nullptr);
        EXPECT_NE(GH::GameSettings(), nullptr);
        EXPECT_NE(GH::StringTableData(), nullptr);
        EXPECT_NE(GH::LevelTableData(), nullptr);
        EXPECT_EQ(GH::GetVariable("v"), std::nullopt);
        EXPECT_FALSE(GH::HasCostume(1));
        EXPECT_EQ(GH::GetLanguage(), 2);
        EXPECT_TRUE(GH::IsControlEvent());
        EXPECT_TRUE(GH::IsGamePaused());
        // The count of 1 comes from the pause above. If the reset cleared it while keeping the
        // paused flag, the game would be paused with time running.
        EXPECT_EQ(GH::FreezeCount(), 1);
        EXPECT_EQ(GH::GetPlayer(), player);
        EXPECT_EQ(GH::Language(99), "");
    }
    std::filesystem::remove_all(root);
}

// The first index of the name and description arrays is the language, the second the item.
// GetName(0) therefore answers "zero" in the starting language and "null" once language 1 is set,
// without the data being touched.
TEST(GameHandler, LanguageListTextsFollowTheHandlersLanguage) {
    Harness h;
    BaseLangData data;
    data.AddBaseData("zero", "first", 2);
    data.name[1].text[0] = "null";
    data.description[1].text[0] = "erste";
    EXPECT_EQ(data.GetName(0), "zero");
    GH::SetLanguage(1);
    EXPECT_EQ(data.GetName(0), "null");
    EXPECT_EQ(data.GetDescription(0), "erste");
    EXPECT_EQ(data.GetContent(0).text, "null");
    // Language 5 has no texts here, so the getters have to cope with an index past the filled
    // languages.
    GH::SetLanguage(5);
    EXPECT_EQ(data.GetName(0), "");
    EXPECT_EQ(data.GetContent(0).text, "");
}

namespace {
// An empty component, needed because tasks are started on a component.
class Host : public engine::Component {};
}  // namespace

// The work waits for a player but gives up after kPlayerWaitSeconds. Either way it then hands
// control to the field, unless an event holds it.
TEST(GameHandler, SceneChangeWorkEndsWithAPlayerOrAfterItsBound) {
    struct Case {
        const char* name;
        bool playerArrives;
        GH::ControlType before;
        GH::ControlType after;
    };
    for (Case c : {Case{"a player is stored", true, GH::ControlType::NONE, GH::ControlType::FIELD},
                   Case{"no player ever", false, GH::ControlType::MENU, GH::ControlType::FIELD},
                   Case{"an event keeps its control", true, GH::ControlType::EVENT, GH::ControlType::EVENT}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        GH::SetControlType(c.before);
        auto* host = SceneObject::create("host")->addComponent<Host>();
        engine::TaskHandle work = host->startTask(GH::SceneChangeWork());
        // Three frames without a player show that the work is still waiting and has not changed
        // the control type early.
        h.frame(3);
        EXPECT_FALSE(work.done());
        EXPECT_EQ(GH::GetControlType(), c.before);
        if (c.playerArrives) GH::SetPlayer(SceneObject::create("player"));
        // With a player a tenth of a second is enough; without one, the clock goes half a second
        // past the bound.
        h.advance(c.playerArrives ? 0.1 : GH::kPlayerWaitSeconds + 0.5);
        EXPECT_TRUE(work.done());
        EXPECT_EQ(GH::GetControlType(), c.after);
        EXPECT_EQ(h.logged("GameHandler: no player was registered after the scene change; going on without one"),
                  !c.playerArrives);
    }
}

// ChangeScene does part of its job at once (player destroyed, control taken away, old scene's name
// recorded) and the rest over time (swap, wait for a player, control to the field). The checks
// before and after the advance separate the two.
TEST(GameHandler, ChangeSceneClearsThePlayerSwapsAndEndsItsWork) {
    for (bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer ? "a player arrives" : "no player");
        Harness h;
        auto& scenes = h.runtime().scenes();
        scenes.registerScene("A", 0, [](engine::Scene&) {});
        scenes.registerScene("B", 1, [withPlayer](engine::Scene&) {
            // Something in the new scene registers its player a little later.
            if (!withPlayer) return;
            // The coroutine lambda captures nothing on purpose: it is called as a temporary, and
            // captures would be gone by the time the task resumes after its wait.
            SceneObject::create("late")->addComponent<Host>()->startTask([]() -> engine::Task {
                co_await engine::seconds(0.25);
                GH::SetPlayer(SceneObject::create("player B"));
            }());
        });
        scenes.loadScene("A");
        h.frame();
        engine::Handle<SceneObject> old(SceneObject::create("player A"));
        GH::SetPlayer(old.get());
        GH::SetControlType(GH::ControlType::MENU);

        GH::Instance()->ChangeScene("B", 0.5f, 0.5f);
        EXPECT_FALSE(old.alive());
        EXPECT_EQ(GH::GetPlayer(), nullptr);
        EXPECT_TRUE(GH::IsControlNone());
        EXPECT_TRUE(h.logged("Change scene from 'A' to 'B'"));
        EXPECT_EQ(LevelHandler::Instance()->prevLevelName, "A");
        EXPECT_NE(LevelHandler::Instance()->screenFader.get(), nullptr);
        EXPECT_EQ(scenes.activeScene()->name(), "A") << "the swap waits for the cover";

        // The longer advance covers the whole wait for a player that never comes, plus a second
        // for the swap.
        h.advance(withPlayer ? 1.0 : GH::kPlayerWaitSeconds + 1.0);
        EXPECT_EQ(scenes.activeScene()->name(), "B");
        EXPECT_TRUE(GH::IsControlField());
        EXPECT_EQ(GH::GetPlayer() != nullptr, withPlayer);
    }
}
