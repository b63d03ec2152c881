// The endless track: the theme and its two default pieces, the pieces kept ahead of the
// runner and dropped behind it, the pool that reuses pieces by template, obstacles on reused
// pieces, and the camera that trails the runner.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "game/runner/RunnerManager.h"
#include "game/world/CameraFollow.h"
#include "game/world/EnemyPoint.h"
#include "game/world/StageControl.h"
#include "game/world/StageGenerator.h"
#include "game/world/StageManager.h"

using engine::SceneObject;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// SetUp registers a builder function under each of these keys. A key that is never registered,
// such as the Missing path used further down, yields no theme control.
constexpr const char* kTheme = "Prefabs/Test/Theme";
constexpr const char* kEmptyTheme = "Prefabs/Test/EmptyTheme";
constexpr const char* kPieceA = "Prefabs/Test/PieceA";
constexpr const char* kPieceB = "Prefabs/Test/PieceB";
constexpr const char* kObstacle = "Prefabs/Test/Obstacle";

// Provides one theme and both managers, but neither a runner nor a generator: each test adds those
// itself, because some check what happens without them. The fixed seed keeps the piece draws the
// same from run to run.
struct TrackTest : ::testing::Test {
    Harness h{HarnessOptions{.seed = 7}};
    StageManager* stages = nullptr;
    RunnerManager* runners = nullptr;
    SceneObject* runner = nullptr;

    void SetUp() override {
        auto& templates = h.runtime().templates();
        templates.add(kTheme, [](SceneObject& root) {
            root.addComponent<StageControl>()->m_arrayStagePrefab = {kPieceA, kPieceB};
        });
        templates.add(kEmptyTheme, [](SceneObject& root) { root.addComponent<StageControl>(); });
        // Each piece carries an obstacle point 12 m in, 1 m right of the centre line.
        auto piece = [](SceneObject& root) {
            // One function builds both piece templates, so positions and obstacle counts come out
            // the same whichever is drawn. On a piece laid at z = 30 the obstacle stands at 30 +
            // 12 = 42.
            SceneObject* point = SceneObject::create("EnemyPoint", &root);
            point->transform().localPosition = {1.0f, 0.0f, 12.0f};
            point->addComponent<EnemyPoint>()->prefab = kObstacle;
        };
        templates.add(kPieceA, piece);
        templates.add(kPieceB, piece);
        templates.add(kObstacle, [](SceneObject& root) { root.setTag("Robo"); });

        stages = SceneObject::create("StageManager")->addComponent<StageManager>();
        // With a single theme in the list, the choice of theme cannot vary between runs.
        stages->m_arrayStageControl = {kTheme};
        runners = SceneObject::create("RunnerManager")->addComponent<RunnerManager>();
    }

    // Registering the runner with the manager is what makes the track follow it. Later moves are
    // made by writing to its transform directly.
    void addRunner(float z) {
        runner = SceneObject::create("Runner");
        runner->transform().localPosition = {0.0f, 0.0f, z};
        runners->m_nowRunner = runner;
    }

    // The generator lays its pieces in the next frame, not when it is added, so both settings must
    // be in place before the test calls frame().
    StageGenerator* addGenerator(int preInstantiate, int startTipIndex) {
        auto* generator = SceneObject::create("StageGenerator")->addComponent<StageGenerator>();
        generator->preInstantiate = preInstantiate;
        generator->startTipIndex = startTipIndex;
        return generator;
    }

    // A dead handle reads as -999, a position no expected list contains, so a destroyed piece
    // shows up as a mismatch instead of a null access.
    static std::vector<float> zOf(const std::vector<engine::Handle<SceneObject>>& pieces) {
        std::vector<float> out;
        for (const auto& p : pieces) out.push_back(p.get() ? p.get()->transform().localPosition.z : -999.0f);
        return out;
    }
};

}  // namespace

TEST_F(TrackTest, DefaultStageLaysTwoPiecesOfTheTheme) {
    stages->CreateDefaultStage();
    ASSERT_NE(stages->nowStageControl(), nullptr);
    EXPECT_NE(stages->nowStageControl()->getComponent<StageControl>(), nullptr);
    // The start piece lies at 0 and one more lies a piece length behind it, so there is road under
    // the camera's side of the start line too.
    EXPECT_EQ(zOf(stages->arrayDefaultStage()), (std::vector<float>{-30.0f, 0.0f}));
    // Obstacles only ahead of the start: behind it they would stand before the camera.
    h.frame();
    // A missing piece or point counts as zero, just like a point that spawned nothing. The count
    // of 1 on the second piece shows that the lookup does find points.
    auto obstaclesOn = [](SceneObject* piece) {
        SceneObject* point = piece ? piece->find("EnemyPoint") : nullptr;
        return point ? point->childCount() : 0u;
    };
    EXPECT_EQ(obstaclesOn(stages->arrayDefaultStage()[0].get()), 0u);
    EXPECT_EQ(obstaclesOn(stages->arrayDefaultStage()[1].get()), 1u);

    // A second scene's call starts the list afresh.
    stages->CreateDefaultStage();
    EXPECT_EQ(stages->arrayDefaultStage().size(), 2u);
}

// The theme's clear start takes the obstacles standing before it off the start piece only; the
// pieces laid after it keep theirs, since they are pooled and come back further down the road.
TEST_F(TrackTest, TheStartPieceIsClearUpToTheThemesClearStart) {
    // The limit is exclusive. With the point at 12, a clear start of 12.0 still keeps the
    // obstacle, while 12.1 removes it.
    struct Case {
        float startClear;
        bool obstacleOnStartPiece;  // its point stands 12 m past the start line
    };
    for (const Case c : {Case{0.0f, true}, Case{11.9f, true}, Case{12.0f, true}, Case{12.1f, false}, Case{30.0f, false}}) {
        SCOPED_TRACE(c.startClear);
        // The factor of ten keeps the template names apart: cast directly, 12.0 and 12.1 would
        // both become 12 and share one key.
        const std::string theme = "Prefabs/Test/ClearTheme" + std::to_string(static_cast<int>(c.startClear * 10));
        h.runtime().templates().add(theme, [clear = c.startClear](SceneObject& root) {
            auto* control = root.addComponent<StageControl>();
            control->m_arrayStagePrefab = {kPieceA, kPieceB};
            control->m_fStartClear = clear;
        });
        stages->m_arrayStageControl = {theme};
        stages->CreateDefaultStage();
        addRunner(0.0f);
        auto* generator = addGenerator(2, 1);
        h.frame(2);  // the pieces, then their obstacles
        std::vector<float> obstacleZ;
        for (const auto& handle : generator->generatedStageList)
            if (SceneObject* point = handle.get() ? handle.get()->find("EnemyPoint") : nullptr)
                for (std::size_t i = 0; i < point->childCount(); ++i) obstacleZ.push_back(point->child(i)->worldPosition().z);
        // Tips 1 and 2 lie at 30 and 60, which puts their obstacles at 42 and 72 whatever the
        // clear start is. The piece at -30 adds nothing, and the start piece adds 12 at the front
        // when it keeps its obstacle.
        std::vector<float> expected = {42.0f, 72.0f};
        if (c.obstacleOnStartPiece) expected.insert(expected.begin(), 12.0f);
        EXPECT_EQ(obstacleZ, expected);

        // All the cases share one fixture, so each removes its generator, pieces and runner before
        // the next one adds its own.
        generator->sceneObject()->destroy();
        for (const auto& handle : generator->generatedStageList)
            if (handle.get()) handle.get()->destroy();
        runner->destroy();
        h.frame();
    }
}

// Covers the ways a theme can be unusable. A theme without pieces still becomes the current
// control, while a missing one leaves none; in both cases no default piece is laid.
TEST_F(TrackTest, DefaultStageWithoutUsableThemeLaysNothing) {
    struct Case {
        std::vector<std::string> themes;
        std::string test;
        bool control;
    };
    const Case cases[] = {
        {{}, "", false},            // no theme at all
        {{kEmptyTheme}, "", true},  // a theme without pieces
        {{kTheme}, kEmptyTheme, true},  // the test theme wins over the list
        {{"Prefabs/Test/Missing"}, "", false},
    };
    for (const auto& c : cases) {
        stages->m_arrayStageControl = c.themes;
        stages->m_testStageControl = c.test;
        // Clears the control left by the case before, so that the null check below reflects this
        // case alone.
        stages->m_nowStageControl.reset();
        stages->CreateDefaultStage();
        EXPECT_EQ(stages->nowStageControl() != nullptr, c.control) << c.test;
        EXPECT_TRUE(stages->arrayDefaultStage().empty()) << c.test;
    }
}

TEST_F(TrackTest, StartKeepsPreInstantiatePiecesAheadAndDropsTheOldest) {
    stages->CreateDefaultStage();
    addRunner(0.0f);
    auto* generator = addGenerator(5, 1);
    h.frame();
    // The two default pieces come first, followed by tips 1 to 5 at 30 times the tip: seven in
    // all, with the last tip equal to preInstantiate.
    EXPECT_EQ(zOf(generator->generatedStageList), (std::vector<float>{-30, 0, 30, 60, 90, 120, 150}));
    EXPECT_EQ(generator->currentTipIndex, 5);

    runner->transform().localPosition.z = 65.0f;
    h.frame();
    // At z = 65 the runner has passed two whole pieces, so the target is 2 + 5 = 7. Tips 6 and 7
    // are added at 180 and 210, and the two oldest pieces go, which keeps the count at seven.
    EXPECT_EQ(generator->currentTipIndex, 7);
    EXPECT_EQ(zOf(generator->generatedStageList), (std::vector<float>{30, 60, 90, 120, 150, 180, 210}));
    for (const auto& piece : stages->arrayDefaultStage()) {
        ASSERT_NE(piece.get(), nullptr);
        EXPECT_FALSE(piece.get()->activeSelf());
    }
    // Dropped default pieces are not pooled: they never come back.
    for (const auto& record : generator->m_listFreeStage)
        for (const auto& piece : stages->arrayDefaultStage()) EXPECT_FALSE(record.goStage == piece);
}

// The division drops the fraction toward zero: -10 / 30 gives 0 and stays at 5, and -40 / 30 gives
// -1, hence 4. Rounding down would give 4 and 3 instead.
TEST_F(TrackTest, TargetTipCountsWholePiecesTowardZero) {
    auto* generator = addGenerator(5, 1);
    struct Case {
        float z;
        int target;
    };
    for (auto c : {Case{-10.0f, 5}, Case{10.0f, 5}, Case{29.9f, 5}, Case{30.0f, 6}, Case{65.0f, 7}, Case{-40.0f, 4}})
        EXPECT_EQ(generator->TargetTipIndex(c.z), c.target) << c.z;
}

TEST_F(TrackTest, PoolReusesAFreePieceOfTheDrawnTemplateOnly) {
    stages->CreateDefaultStage();
    auto* generator = addGenerator(2, 1);
    h.frame();
    // The first frame has filled this list with the theme's two templates; the draws below pick
    // from it.
    ASSERT_EQ(generator->m_listStageTips.size(), 2u);

    // Every piece handed out is either a free piece of the drawn template or, when none of
    // that template is free, a new one that joins the pool.
    for (int tip = 10; tip < 60; ++tip) {
        // The free templates must be gathered before GenerateStage runs, because handing out a
        // piece activates it. The copied records still refer to the live pieces, so asking them
        // afterwards would give the new state.
        std::vector<FreeStage> before = generator->m_listFreeStage;
        std::set<int> freeTemplates;
        for (const auto& r : before)
            if (!r.goStage.get()->activeSelf()) freeTemplates.insert(r.stageIndex);

        SceneObject* piece = generator->GenerateStage(tip);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_EQ(piece->transform().localPosition.z, 30.0f * tip);

        // Points into the pool's own vector, so it holds only until the next GenerateStage call,
        // which may add a record.
        const FreeStage* record = nullptr;
        for (const auto& r : generator->m_listFreeStage)
            if (r.goStage.refersTo(piece)) record = &r;
        ASSERT_NE(record, nullptr);
        bool wasPooled = false;
        for (const auto& r : before) wasPooled = wasPooled || r.goStage.refersTo(piece);
        // Reuse leaves the pool's size alone. A new piece is allowed only if its template had
        // nothing free, and it adds exactly one record.
        if (wasPooled) {
            EXPECT_EQ(generator->m_listFreeStage.size(), before.size());
        } else {
            EXPECT_EQ(freeTemplates.count(record->stageIndex), 0u) << "a free piece of the template was passed over";
            EXPECT_EQ(generator->m_listFreeStage.size(), before.size() + 1);
        }
        // Keep a varying number in use so that both paths are taken.
        if (tip % 3 != 0) generator->DeactiveFreeStage(piece);
    }
}

TEST_F(TrackTest, ReusedPieceKeepsItsObstaclesAsTheyWere) {
    stages->m_arrayStageControl = {kTheme};
    stages->CreateDefaultStage();
    auto* generator = addGenerator(1, 1);
    h.frame();
    // Narrowing the list to one template makes the second draw certain to want the piece returned
    // below. It has to follow the first frame, which fills the list from the theme.
    generator->m_listStageTips = {kPieceA};
    SceneObject* piece = generator->GenerateStage(4);
    h.frame();  // the obstacle point starts
    SceneObject* point = piece->find("EnemyPoint");
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->childCount(), 1u);
    SceneObject* obstacle = point->child(0);
    EXPECT_EQ(obstacle->tag(), "Robo");
    glm::vec3 at = obstacle->worldPosition();
    // Tip 4 lies at 120, and the point's offset of 12 brings the obstacle to 132.
    EXPECT_EQ(at, glm::vec3(1.0f, 0.0f, 132.0f));

    obstacle->destroy();
    generator->DeactiveFreeStage(piece);
    h.frame();
    SceneObject* again = generator->GenerateStage(9);
    ASSERT_EQ(again, piece);
    // Gives the reused point a frame in which it could spawn again; a second spawn would make the
    // count 1.
    h.frame();
    EXPECT_EQ(point->childCount(), 0u) << "a hit obstacle must stay gone";
}

TEST_F(TrackTest, WithoutRunnerOrPiecesTheTrackStaysAsMade) {
    stages->m_arrayStageControl = {kEmptyTheme};
    stages->CreateDefaultStage();
    auto* generator = addGenerator(3, 1);
    h.frame(5);
    EXPECT_TRUE(generator->generatedStageList.empty());
    // Tip 1 is the start tip, so the very first piece already fails and nothing is added to the
    // list.
    EXPECT_TRUE(h.logged("StageGenerator : no stage piece for tip 1"));

    stages->m_arrayStageControl = {kTheme};
    stages->CreateDefaultStage();
    auto* second = addGenerator(3, 1);
    h.frame(5);
    // Two default pieces plus tips 1 to 3. Without a runner the later frames add and drop nothing.
    EXPECT_EQ(second->generatedStageList.size(), 5u);
    EXPECT_EQ(second->currentTipIndex, 3);
}

TEST(CameraFollowTest, KeepsItsStartOffsetBehindTheRunner) {
    Harness h;
    auto* runners = SceneObject::create("RunnerManager")->addComponent<RunnerManager>();
    SceneObject* runner = SceneObject::create("Runner");
    runners->m_nowRunner = runner;
    SceneObject* camera = SceneObject::create("Camera");
    camera->transform().localPosition = {0.0f, 4.0f, -6.0f};
    auto* follow = camera->addComponent<CameraFollow>();
    follow->followSpeed = 8.0f;
    h.frame();
    // The offset is runner minus camera, taken in the first frame: (0, 0, 0) - (0, 4, -6) = (0,
    // -4, 6).
    EXPECT_EQ(follow->diff, glm::vec3(0.0f, -4.0f, 6.0f));

    runner->transform().localPosition = {1.0f, 0.0f, 20.0f};
    h.frame();
    glm::vec3 first = camera->transform().localPosition;
    // The camera heads for runner minus offset, (1, 0, 20) - (0, -4, 6) = (1, 4, 14), so after one
    // frame its z must lie strictly between -6 and 14.
    EXPECT_GT(first.z, -6.0f);
    EXPECT_LT(first.z, 14.0f) << "eases, does not jump";
    h.advance(3.0);
    glm::vec3 settled = camera->transform().localPosition;
    EXPECT_NEAR(settled.x, 1.0f, 1e-3f);
    EXPECT_NEAR(settled.y, 4.0f, 1e-3f);
    EXPECT_NEAR(settled.z, 14.0f, 1e-3f);

    // The runner gone (a scene without one): the camera stays where it is.
    runner->destroy();
    h.frame(10);
    // Exact equality is meant here: with no runner the camera must not drift at all, not even by
    // the tolerance allowed above.
    EXPECT_EQ(camera->transform().localPosition, settled);
}
