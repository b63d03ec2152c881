// Runner creation from the character data: the selected character's model (cached on the
// record, the character file rewritten), the fallback when nothing usable is selected, runners
// by type for the battle, and the single instance.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"
#include "game/runner/RunnerPose.h"
#include "game/world/layouts/RunnerWorldLayout.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(LEXI_RESOURCES);

struct RunnerManagerTest : ::testing::Test {
    Harness h{HarnessOptions{.resources = kResources, .seed = 5}};
    CharacterDataManager* characters = nullptr;
    RunnerManager* runners = nullptr;

    void SetUp() override {
        registerRunnerWorldTemplates(h.runtime().templates());
        SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        characters = SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        runners = SceneObject::create("RunnerManager")->addComponent<RunnerManager>();
    }
    fs::path characterFile() const { return h.dataDir() / CharacterDataManager::kFileName; }
};

}  // namespace

TEST_F(RunnerManagerTest, RegistersOnceAndListsEveryRunnerModel) {
    EXPECT_EQ(RunnerManager::Instance(), runners);
    EXPECT_TRUE(h.logged("RunnerManager is Awake"));
    // There is one model for each character sprite. The first, box_man, matters most because later
    // tests rely on it as the fallback.
    EXPECT_EQ(runners->m_arrayRunner.size(), CharacterDataManager::kSpriteCount);
    EXPECT_EQ(runners->m_arrayRunner.front(), "Prefabs/Runner/box_man");
    for (const auto& path : runners->m_arrayRunner) EXPECT_TRUE(h.runtime().templates().has(path)) << path;

    // A second manager must not replace the first. It leaves its own list empty and does not log
    // the Awake line again.
    auto* second = SceneObject::create("RunnerManager2")->addComponent<RunnerManager>();
    EXPECT_EQ(RunnerManager::Instance(), runners);
    EXPECT_TRUE(second->m_arrayRunner.empty()) << "a later copy stays inert";
    EXPECT_EQ(h.countLogged("RunnerManager is Awake"), 1u);
}

TEST_F(RunnerManagerTest, SelectedCharacterRunnerIsCachedAndTheFileRewritten) {
    auto knight = characters->GetCharacterDataByType(4);
    ASSERT_TRUE(knight);
    knight->buy = true;
    characters->SelectCharacter(knight);
    // The file is removed first, so that finding it later proves that CreateRunner wrote it.
    fs::remove(characterFile());

    SceneObject* runner = runners->CreateRunner();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->name(), "knight(Clone)");
    EXPECT_EQ(runners->nowRunner(), runner);
    // The cached value is the full template path, not the bare model name.
    EXPECT_EQ(knight->characterModel, "Prefabs/Runner/knight");
    EXPECT_TRUE(fs::exists(characterFile())) << "the character file is rewritten at every creation";
    EXPECT_EQ(runner->transform().localPosition, glm::vec3(0.0f));

    // A second creation uses the cached template.
    knight->modelpath = "renamed";
    SceneObject* again = runners->CreateRunner_BySelect();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "knight(Clone)");
}

TEST_F(RunnerManagerTest, WithoutAUsableSelectionTheFirstRunnerStandsInAtBaseSpeed) {
    struct Case {
        const char* what;
        bool select;
        const char* modelpath;
        const char* logged;
    };
    const Case cases[] = {
        {"nothing selected", false, "", "CreateRunner_BySelect : no character is selected"},
        {"model missing", true, "no_such_model", "resource file not exist : Prefabs/Runner/no_such_model"},
    };
    for (const auto& c : cases) {
        auto first = characters->GetCharacterList().front();
        // The cached path takes precedence over modelpath, so it has to be cleared for the missing
        // model to be looked up at all.
        first->characterModel.clear();
        first->modelpath = c.modelpath;
        characters->setSelectCharacterData(c.select ? first : nullptr);
        // Both cases log the same fallback line, so the log is emptied to keep the first case from
        // satisfying the second.
        h.clearLog();
        SceneObject* runner = runners->CreateRunner();
        ASSERT_NE(runner, nullptr) << c.what;
        EXPECT_EQ(runner->name(), "box_man(Clone)") << c.what;
        EXPECT_TRUE(h.logged(c.logged)) << c.what;
        EXPECT_TRUE(h.logged("CreateRunner_BySelect : using Prefabs/Runner/box_man")) << c.what;
        // The speed of 5 belongs to the case without a selection. With a missing model the
        // character is still selected, so its own base speed would apply.
        if (!c.select) {
            h.frame();
            EXPECT_EQ(runner->getComponent<RunnerController>()->speedZ, 5.0f);
        }
        runner->destroy();
        h.frame();
    }

    // With neither a selection nor a list there is nothing left to fall back to, and callers of
    // CreateRunner have to expect a null pointer.
    runners->m_arrayRunner.clear();
    characters->setSelectCharacterData(nullptr);
    EXPECT_EQ(runners->CreateRunner(), nullptr) << "nothing to build is logged, not a crash";
    EXPECT_TRUE(h.logged("CreateRunner_BySelect : no runner template to fall back to"));
}

TEST_F(RunnerManagerTest, RunnersByTypeAreFreshCopiesOrNothing) {
    struct Case {
        int type;
        const char* name;
    };
    // Types 0 and 16 have a character. 99 and -1 have none and must give a null pointer, without
    // the fallback to box_man that CreateRunner uses.
    for (auto c : {Case{0, "box_man(Clone)"}, Case{16, "woopa(Clone)"}, Case{99, nullptr}, Case{-1, nullptr}}) {
        SceneObject* runner = runners->CreateRunnerByType(c.type);
        if (!c.name) {
            EXPECT_EQ(runner, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(runner, nullptr) << c.type;
        EXPECT_EQ(runner->name(), c.name);
        EXPECT_NE(runners->nowRunner(), runner) << "battle runners are not the game's runner";
    }
    // Unlike CreateRunner, creation by type leaves the character record as it was.
    EXPECT_TRUE(characters->GetCharacterDataByType(16)->characterModel.empty()) << "not cached";
}

TEST_F(RunnerManagerTest, EveryRunnerModelHasItsControllerAnimatorAndJoints) {
    for (const auto& path : runners->m_arrayRunner) {
        SceneObject* runner = h.runtime().templates().instantiate(path);
        ASSERT_NE(runner, nullptr) << path;
        EXPECT_NE(runner->getComponent<RunnerController>(), nullptr) << path;
        auto* controller = runner->getComponent<engine::CharacterController>();
        ASSERT_NE(controller, nullptr) << path;
        // The centre at half the height puts the lower end of the controller at the object's
        // origin: a height of 1.8 needs a centre at 0.9. Otherwise the model would float or sink
        // into the floor.
        EXPECT_NEAR(controller->center.y, controller->height / 2.0f, 1e-5f) << "stands on its origin";
        auto* animator = runner->getComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << path;
        // No frame has run yet, so this is the state the animator starts in.
        EXPECT_EQ(animator->currentStateName(), "idle1") << path;
        for (const char* state : {"idle", "run", "jump", "damage", "attack"})
            EXPECT_TRUE(animator->hasState(state)) << path << " " << state;
        auto* pose = runner->getComponent<RunnerPose>();
        ASSERT_NE(pose, nullptr) << path;
        EXPECT_TRUE(pose->m_legL.get() && pose->m_legR.get()) << path;
        EXPECT_NE(runner->find("Model/head"), nullptr) << path;
        runner->destroy();
    }
    // One frame after the loop serves for all the runners destroyed in it.
    h.frame();
}

TEST(RunnerModelFilesTest, AnUnreadableModelStillBuildsAStandInRunner) {
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path root = fs::temp_directory_path() / fmt::format("runner-models-{}", ::getpid());
    fs::create_directories(root / "Prefabs/Runner");
    {
        // The stream is a temporary, so it is closed at the end of the statement and the text is
        // on disk before the harness reads it. The text breaks off after the opening bracket, its
        // 29th character.
        std::ofstream(root / "Prefabs/Runner/broken.json") << "{\"name\": \"broken\", \"parts\": [";
        std::ofstream(root / "Prefabs/Runner/empty.json") << "{\"name\": \"empty\", \"parts\": []}";
    }
    {
        // The harness lives in its own block so that it is gone before its resource folder is
        // deleted.
        Harness h{HarnessOptions{.resources = root}};
        registerRunnerWorldTemplates(h.runtime().templates());
        // The folder holds no theme either. Registration logs that and goes on, so the runner
        // templates are still available.
        EXPECT_TRUE(h.logged("resource file not exist : Themes/meadow"));
        for (const char* path : {"Prefabs/Runner/broken", "Prefabs/Runner/empty"}) {
            SceneObject* runner = h.runtime().templates().instantiate(path);
            ASSERT_NE(runner, nullptr) << path;
            EXPECT_NE(runner->getComponent<RunnerController>(), nullptr) << path;
            SceneObject* stand = runner->find("Model/body");
            ASSERT_NE(stand, nullptr) << path;
            EXPECT_NE(stand->getComponent<engine::MeshRenderer>(), nullptr) << path;
        }
        // Offset 29 is the end of the broken text: the parser reads all 29 characters and finds
        // nothing after the bracket.
        EXPECT_TRUE(h.logged("Prefabs/Runner/broken : does not parse: unexpected end at offset 29"));
        EXPECT_TRUE(h.logged("Prefabs/Runner/empty : no parts"));
    }
    fs::remove_all(root);
}
