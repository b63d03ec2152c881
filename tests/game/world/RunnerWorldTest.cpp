// The running world as the game scene builds it from the shipped themes and runner models: every
// theme's pieces and obstacles resolve, and a game of a few seconds runs the runner down an
// endless track with the camera behind it and the effects following the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldEnvironment.h"
#include "engine/testing/Harness.h"
#include "game/play/GameControlMgr.h"
#include "game/runner/RunnerController.h"
#include "game/runner/RunnerManager.h"
#include "game/world/EnemyPoint.h"
#include "game/world/RunnerEffects.h"
#include "game/world/StageControl.h"
#include "game/world/StageGenerator.h"
#include "game/world/StageManager.h"
#include "game/world/layouts/RunnerWorldLayout.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

namespace fs = std::filesystem;
// Root of the shipped resources. The last two tests write a folder of their own instead, because
// they need broken themes.
const fs::path kResources = fs::path(LEXI_RESOURCES);

// SetUp() provides the templates and the managers but no game. Tests of the track add a
// StageGenerator and a plain runner object themselves; tests of a running game call buildGame().
struct RunnerWorldTest : ::testing::Test {
    // The fixed seed makes the random choice of pieces repeat from run to run, so a failure can be
    // reproduced.
    Harness h{HarnessOptions{.resources = kResources, .seed = 11}};
    StageManager* stages = nullptr;

    // The templates are registered first because themes, pieces and obstacles are all created from
    // them by path.
    void SetUp() override {
        registerRunnerWorldTemplates(h.runtime().templates());
        SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        stages = SceneObject::create("StageManager")->addComponent<StageManager>();
        SceneObject::create("RunnerManager")->addComponent<RunnerManager>();
    }

    // What the game scene's build does: the controller (which lays the stage and makes the
    // runner in its creation notice) and the world, all created together.
    GameControlMgr* buildGame() {
        GameControlMgr* game = nullptr;
        {
            // The braces bound the life of the batch, so it is over before the fields below are
            // written.
            engine::Runtime::CreationBatch batch(h.runtime());
            game = SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
            buildRunnerWorld(*h.runtime().scenes().activeScene());
        }
        // Held still: the test plays the controller's part.
        game->setEnabled(false);
        // With energy at 0 the runner stands still, so it must start above that. Because the
        // controller is disabled, tests can set such fields and expect them to stay as set.
        game->fEnergy = 30.0f;
        game->fGameTime = 100.0f;
        game->gameState = GAME_STATE::GAME_PROCESS;
        return game;
    }
};

}  // namespace

TEST_F(RunnerWorldTest, EveryThemeResolvesToPiecesFloorsAndObstacles) {
    auto& templates = h.runtime().templates();
    // The manager must offer exactly the registered themes in the same order; the other tests loop
    // over the registered list and rely on this.
    ASSERT_EQ(stages->m_arrayStageControl, runnerThemeTemplates());
    ASSERT_EQ(stages->m_arrayStageControl.size(), 3u);
    // Follows the paths down: theme, its pieces, the EnemyPoint children of each piece, and the
    // obstacle each point names. Every instance is destroyed before the next is made, so positions
    // are checked on a piece that stands at its origin.
    for (const auto& themePath : stages->m_arrayStageControl) {
        SceneObject* theme = templates.instantiate(themePath);
        ASSERT_NE(theme, nullptr) << themePath;
        auto* control = theme->getComponent<StageControl>();
        ASSERT_NE(control, nullptr) << themePath;
        EXPECT_NE(theme->getComponent<engine::WorldEnvironment>(), nullptr) << themePath;
        ASSERT_FALSE(control->m_arrayStagePrefab.empty()) << themePath;
        // Counted over the whole theme and not per piece, so a piece without obstacles is allowed.
        int obstacles = 0;
        for (const auto& piecePath : control->m_arrayStagePrefab) {
            SceneObject* piece = templates.instantiate(piecePath);
            ASSERT_NE(piece, nullptr) << piecePath;
            auto* floor = piece->getComponent<engine::BoxCollider>();
            ASSERT_NE(floor, nullptr) << piecePath;
            EXPECT_FLOAT_EQ(floor->worldMax().y, 0.0f) << piecePath << ": the floor's top is the ground";
            // A piece reaches from its own origin to z 30. Pieces set 30 apart, as the generator
            // lays them, therefore join without a gap or an overlap.
            EXPECT_FLOAT_EQ(floor->worldMin().z, 0.0f) << piecePath;
            EXPECT_FLOAT_EQ(floor->worldMax().z, 30.0f) << piecePath;
            for (std::size_t i = 0; i < piece->childCount(); ++i) {
                auto* point = piece->child(i)->getComponent<EnemyPoint>();
                // A piece has other children too; only those with an EnemyPoint stand for an
                // obstacle.
                if (!point) continue;
                ++obstacles;
                SceneObject* obstacle = templates.instantiate(point->prefab);
                ASSERT_NE(obstacle, nullptr) << point->prefab;
                EXPECT_EQ(obstacle->tag(), "Robo") << point->prefab;
                auto* box = obstacle->getComponent<engine::BoxCollider>();
                ASSERT_NE(box, nullptr) << point->prefab;
                EXPECT_FALSE(box->isTrigger);
                EXPECT_GT(box->size.y, 0.3f) << point->prefab;
                obstacle->destroy();
            }
            piece->destroy();
        }
        EXPECT_GT(obstacles, 0) << themePath;
        theme->destroy();
    }
    h.frame();
}

// The runner runs into an obstacle `w` wide at x when its lane k is closer than w / 2 plus its
// own radius; every lane of every theme must meet one at least every second piece.
TEST_F(RunnerWorldTest, EveryLaneMeetsObstaclesAsTheTrackIsLaid) {
    constexpr float kRunnerRadius = 0.3f;
    // Enough pieces for 23 neighbouring pairs to be compared in each theme.
    constexpr int kPieces = 24;
    for (const auto& theme : runnerThemeTemplates()) {
        SCOPED_TRACE(theme);
        // Fixes the theme that CreateDefaultStage() lays. It must be set before that call.
        stages->m_testStageControl = theme;
        stages->CreateDefaultStage();
        // A plain object without a controller. It never moves forward, so the generator lays its
        // first kPieces pieces and no more, which the size check below relies on.
        SceneObject* runner = SceneObject::create("Runner");
        RunnerManager::Instance()->m_nowRunner = runner;
        auto* generator = SceneObject::create("StageGenerator")->addComponent<StageGenerator>();
        generator->preInstantiate = kPieces;
        h.frame(2);  // the pieces, then their obstacles
        std::vector<std::set<int>> lanesOfPiece;
        for (const auto& handle : generator->generatedStageList) {
            SceneObject* piece = handle.get();
            ASSERT_NE(piece, nullptr);
            // The list also holds the start pieces. Leaving out everything before z 30 keeps
            // exactly the kPieces that were generated.
            if (piece->transform().localPosition.z < 30.0f) continue;  // the default start pieces
            std::set<int> lanes;
            for (std::size_t i = 0; i < piece->childCount(); ++i) {
                SceneObject* point = piece->child(i);
                // A point without a child has no obstacle standing on it, so it blocks no lane.
                if (!point->getComponent<EnemyPoint>() || point->childCount() == 0) continue;
                auto* box = point->child(0)->getComponent<engine::BoxCollider>();
                ASSERT_NE(box, nullptr);
                for (int lane = RunnerController::MinLane; lane <= RunnerController::MaxLane; ++lane) {
                    const float x = static_cast<float>(lane) * RunnerController::LaneWidth;
                    // Widens the box by the runner's radius on both sides. A box from x 1.0 to 2.0
                    // blocks a lane whose middle lies between 0.7 and 2.3; touching exactly at the
                    // edge doesn't count. The set makes two obstacles in one lane count once.
                    if (x > box->worldMin().x - kRunnerRadius && x < box->worldMax().x + kRunnerRadius) lanes.insert(lane);
                }
            }
            lanesOfPiece.push_back(lanes);
        }
        ASSERT_EQ(lanesOfPiece.size(), static_cast<std::size_t>(kPieces));
        // Compares each piece with the next. A lane free in piece 4 but blocked in 3 and 5 passes;
        // one free in both 4 and 5 fails.
        for (int lane = RunnerController::MinLane; lane <= RunnerController::MaxLane; ++lane)
            for (std::size_t i = 0; i + 1 < lanesOfPiece.size(); ++i)
                EXPECT_TRUE(lanesOfPiece[i].count(lane) || lanesOfPiece[i + 1].count(lane))
                    << "lane " << lane << " is free in pieces " << i << " and " << i + 1;
        generator->sceneObject()->destroy();
        // The list includes the start pieces, so this clears the whole track before the next
        // theme. A handle may be empty when its piece is already gone.
        for (const auto& handle : generator->generatedStageList)
            if (handle.get()) handle.get()->destroy();
        h.frame();
    }
}

// A new player reads the first question while the runner sets off: whichever piece is laid at the
// start line, the first 30 m (six seconds at the base speed) hold no obstacle.
TEST_F(RunnerWorldTest, EveryThemeStartsWithAStretchWithoutObstacles) {
    constexpr float kFirstStretch = 30.0f;
    for (const auto& theme : runnerThemeTemplates()) {
        SCOPED_TRACE(theme);
        stages->m_testStageControl = theme;
        std::set<std::string> startPieces;
        std::size_t pieceCount = 0;
        // The start piece is drawn at random, so the draw is repeated until each piece should have
        // had its turn. A theme with more than 20 pieces could not pass the count at the end, so
        // raise the number along with the themes.
        for (int draw = 0; draw < 20; ++draw) {
            stages->CreateDefaultStage();
            ASSERT_EQ(stages->arrayDefaultStage().size(), 2u);
            pieceCount = stages->nowStageControl()->getComponent<StageControl>()->m_arrayStagePrefab.size();
            // The second of the two start pieces is the one at the start line; its name tells
            // which template was drawn.
            startPieces.insert(stages->arrayDefaultStage()[1].get()->name());
            SceneObject* runner = SceneObject::create("Runner");
            RunnerManager::Instance()->m_nowRunner = runner;
            auto* generator = SceneObject::create("StageGenerator")->addComponent<StageGenerator>();
            // One generated piece is enough: the stretch under test ends at z 30, where that piece
            // begins.
            generator->preInstantiate = 1;
            h.frame(2);  // the pieces, then their obstacles
            for (const auto& handle : generator->generatedStageList) {
                SceneObject* piece = handle.get();
                ASSERT_NE(piece, nullptr);
                for (std::size_t i = 0; i < piece->childCount(); ++i) {
                    SceneObject* point = piece->child(i);
                    if (!point->getComponent<EnemyPoint>()) continue;
                    for (std::size_t k = 0; k < point->childCount(); ++k) {
                        auto* box = point->child(k)->getComponent<engine::BoxCollider>();
                        ASSERT_NE(box, nullptr);
                        // Holds for every piece in the list, so an obstacle on the piece behind
                        // the start line fails as well. The nearest edge of the box is compared,
                        // not its middle.
                        EXPECT_GE(box->worldMin().z, kFirstStretch)
                            << point->child(k)->name() << " on " << piece->name() << " at z " << piece->worldPosition().z;
                    }
                }
            }
            generator->sceneObject()->destroy();
            for (const auto& handle : generator->generatedStageList)
                if (handle.get()) handle.get()->destroy();
            // The theme and the runner are not in the generator's list, so they are removed
            // separately; otherwise each draw would leave another pair in the scene.
            stages->nowStageControl()->destroy();
            runner->destroy();
            h.frame();
        }
        EXPECT_EQ(startPieces.size(), pieceCount) << "every piece was laid at the start at least once";
    }
}

// Runs six full games, three themes by two lanes, each in a harness of its own so that a hit or a
// position from one can't affect another. It adds the real runner and real collisions to what the
// lane test works out from boxes.
TEST(RunnerWorldLanesTest, ARunnerInAnOuterLaneRunsIntoObstacles) {
    for (const auto& theme : {"Prefabs/Stage/meadow", "Prefabs/Stage/city", "Prefabs/Stage/snow"})
        for (int lane : {RunnerController::MinLane, RunnerController::MaxLane}) {
            SCOPED_TRACE(fmt::format("{} lane {}", theme, lane));
            Harness h{HarnessOptions{.resources = kResources, .seed = 11}};
            registerRunnerWorldTemplates(h.runtime().templates());
            SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
            SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
            SceneObject::create("StageManager")->addComponent<StageManager>()->m_testStageControl = theme;
            SceneObject::create("RunnerManager")->addComponent<RunnerManager>();
            GameControlMgr* game = nullptr;
            {
                engine::Runtime::CreationBatch batch(h.runtime());
                game = SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
                buildRunnerWorld(*h.runtime().scenes().activeScene());
            }
            game->setEnabled(false);
            game->fEnergy = 30.0f;
            game->fGameTime = 100.0f;
            game->gameState = GAME_STATE::GAME_PROCESS;
            RunnerController* runner = game->runner.get();
            ASSERT_NE(runner, nullptr);
            // Only the target is set; the runner moves over to the lane by itself while the frames
            // run.
            runner->targetLane = lane;
            // Two pieces of track and a little more.
            while (runner->Life() == RunnerController::DefaultLife && runner->sceneObject()->worldPosition().z < 100.0f &&
                   h.runtime().realTime() < 60.0)
                h.frame();
            // The loop ends on the first lost life, at z 100, or after 60 s, which keeps a runner
            // that doesn't move from hanging the test. At the base speed of 5 m a second, 100 m
            // takes about 20 s, so the time limit is not reached in a normal run.
            EXPECT_LT(runner->Life(), RunnerController::DefaultLife)
                << "no hit up to z " << runner->sceneObject()->worldPosition().z;
        }
}

TEST_F(RunnerWorldTest, AGameRunsDownTheTrackWithTheCameraBehind) {
    GameControlMgr* game = buildGame();
    RunnerController* runner = game->runner.get();
    ASSERT_NE(runner, nullptr) << "the controller takes the runner the manager made";
    ASSERT_NE(stages->nowStageControl(), nullptr);
    EXPECT_EQ(stages->arrayDefaultStage().size(), 2u);
    ASSERT_NE(engine::WorldEnvironment::current(), nullptr) << "the theme brings sky, fog and light";

    SceneObject* cameraObject = h.runtime().findObject("GameCamera");
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->getComponent<engine::Camera>();
    ASSERT_TRUE(camera && camera->perspective);
    // At 720 x 1280 the runner's middle shows in the band between the HUD and the question board.
    h.frame();
    // The point 0.8 above the feet is taken as the runner's middle. The allowed band is 576 to 704
    // of 1280 pixels, and x must be half of 720 because the runner starts in the middle lane.
    auto atStart = camera->worldToScreen(runner->sceneObject()->worldPosition() + glm::vec3(0, 0.8f, 0), 720, 1280);
    ASSERT_TRUE(atStart);
    EXPECT_GT(atStart->y, 0.45f * 1280);
    EXPECT_LT(atStart->y, 0.55f * 1280);
    EXPECT_NEAR(atStart->x, 360.0f, 1.0f);

    h.advance(12.0);
    SceneObject* model = runner->sceneObject();
    const float z = model->worldPosition().z;
    // A loose bound: 12 s at the base speed is about 60 m.
    EXPECT_GT(z, 31.0f) << "past the first generated piece";
    // The tops of the floors are at y 0. A gap in the track or a missing collider would let the
    // runner fall and show up here.
    EXPECT_NEAR(model->worldPosition().y, 0.0f, 0.05f) << "stands on the generated floors";

    auto* generator = h.runtime().findObject("StageGenerator")->getComponent<StageGenerator>();
    EXPECT_EQ(generator->currentTipIndex, generator->TargetTipIndex(z));
    // The list keeps this size while the runner moves on, so old pieces must be dropped as new
    // ones are laid.
    EXPECT_EQ(generator->generatedStageList.size(), static_cast<std::size_t>(generator->preInstantiate + 2));
    // Piece number n starts at 30 * n, so tip index 5 means a last piece at z 150.
    EXPECT_EQ(generator->generatedStageList.back().get()->worldPosition().z, 30.0f * generator->currentTipIndex);

    auto later = camera->worldToScreen(model->worldPosition() + glm::vec3(0, 0.8f, 0), 720, 1280);
    ASSERT_TRUE(later);
    // Wider than the band at the start, 512 to 768 pixels, to leave room for small differences
    // while both are moving.
    EXPECT_GT(later->y, 0.4f * 1280) << "the camera keeps up";
    EXPECT_LT(later->y, 0.6f * 1280);
}

TEST_F(RunnerWorldTest, EffectsFollowTheComboAndTheHits) {
    GameControlMgr* game = buildGame();
    RunnerController* runner = game->runner.get();
    ASSERT_NE(runner, nullptr);
    h.advance(1.0);
    auto* effects = h.runtime().findObject("RunnerEffects")->getComponent<RunnerEffects>();
    ASSERT_TRUE(effects->m_speedTrail.get() && effects->m_hitBurst.get());
    auto* trail = effects->m_speedTrail.get();
    auto* burst = effects->m_hitBurst.get();
    EXPECT_FALSE(trail->playing);

    // Set by hand; the disabled controller won't overwrite it.
    game->fComboSpeed = 2.0f;
    h.frame(4);
    EXPECT_TRUE(trail->playing);
    EXPECT_GT(trail->aliveCount(), 0u);
    game->fComboSpeed = 1.0f;
    h.frame();
    // Only the emitter's state is checked, since particles already sent out may still be alive.
    EXPECT_FALSE(trail->playing);

    // Standing still in a boost leaves no trail either.
    game->fComboSpeed = 2.0f;
    // The combo is back at 2, which alone would start the trail, so it is the missing energy that
    // must keep it off.
    game->fEnergy = 0.0f;
    h.frame(2);
    EXPECT_FALSE(trail->playing);

    EXPECT_EQ(burst->aliveCount(), 0u);
    // No obstacle is needed: the burst answers to the drop in life itself.
    runner->life -= 1;  // as an obstacle hit does
    h.frame();
    EXPECT_GT(burst->aliveCount(), 0u);
    h.advance(1.0);
    // The burst fires once for the hit and has died away a second later, although the life stays
    // lower.
    EXPECT_EQ(burst->aliveCount(), 0u);
}

TEST(RunnerWorldFilesTest, AThemeThatCannotBeReadLaysNoTrack) {
    // The process id in the name keeps test runs at the same time from sharing a folder.
    const fs::path root = fs::temp_directory_path() / fmt::format("runner-themes-{}", ::getpid());
    fs::create_directories(root / "Themes");
    {
        // Three ways to fail: meadow is valid JSON but its pieces are not a list, city is not
        // JSON, and snow has no file. Each stream is a temporary that closes at the end of its
        // line, so the files are complete before the harness reads them.
        std::ofstream(root / "Themes/meadow.json") << "{\"name\": \"meadow\", \"pieces\": 3}";
        std::ofstream(root / "Themes/city.json") << "not json";
    }
    {
        // The inner block ends the harness before its folder is removed below.
        Harness h{HarnessOptions{.resources = root}};
        registerRunnerWorldTemplates(h.runtime().templates());
        // The themes are read while the templates are registered, so the messages are there before
        // any stage is made.
        EXPECT_TRUE(h.logged("Themes/meadow : no pieces"));
        EXPECT_TRUE(h.logged("resource file not exist : Themes/snow"));
        auto* stages = SceneObject::create("StageManager")->addComponent<StageManager>();
        for (const auto& theme : runnerThemeTemplates()) {
            stages->m_testStageControl = theme;
            stages->CreateDefaultStage();
            // A broken theme still gives a theme object; only its track is empty. Code that uses
            // the current theme must therefore expect one without pieces.
            ASSERT_NE(stages->nowStageControl(), nullptr) << theme;
            EXPECT_TRUE(stages->arrayDefaultStage().empty()) << theme;
        }
        // Uses the last broken theme and has no runner; the generator must get through its frames
        // without laying anything.
        auto* generator = SceneObject::create("StageGenerator")->addComponent<StageGenerator>();
        h.frame(3);
        EXPECT_TRUE(generator->generatedStageList.empty());
    }
    fs::remove_all(root);
}

TEST(RunnerWorldFilesTest, AnOversizedThemeIsLaidWithinBoundsAndLogged) {
    const fs::path root = fs::temp_directory_path() / fmt::format("runner-themes-big-{}", ::getpid());
    fs::create_directories(root / "Themes");
    // The sizes asked for are far out of range. A stripe every 0.2 over a length of 30000 would be
    // 150000 stripes; over the 120 allowed it is 600.
    std::ofstream(root / "Themes/meadow.json") << R"({"name": "meadow", "piece_length": 30000,
        "ground": {"width": 1e7}, "track": {"width": 5, "stripe_every": 0.2},
        "obstacles": [{"kind": "crate", "bounds": [1, 1, 1], "parts": []}],
        "pieces": [{"obstacles": [{"kind": "crate", "x": 0, "z": 100}]}]})";
    {
        Harness h{HarnessOptions{.resources = root}};
        registerRunnerWorldTemplates(h.runtime().templates());
        EXPECT_TRUE(h.logged("Themes/meadow : piece_length 30000 is outside 1 to 120; 120 used"));
        EXPECT_TRUE(h.logged("Themes/meadow : ground.width 10000000 is outside 0 to 400; 400 used"));
        // Only the piece is created, without a stage, so the floor is measured from its own
        // origin.
        SceneObject* piece = h.runtime().templates().instantiate("Prefabs/Stage/meadow/Piece0");
        ASSERT_NE(piece, nullptr);
        auto* floor = piece->getComponent<engine::BoxCollider>();
        ASSERT_NE(floor, nullptr);
        EXPECT_FLOAT_EQ(floor->worldMax().z, 120.0f);
        // The floor is centred on x 0, so a width of 400 reaches to 200; along z it starts at 0
        // and so reaches the full 120.
        EXPECT_FLOAT_EQ(floor->worldMax().x, 200.0f);
    }
    fs::remove_all(root);
}
