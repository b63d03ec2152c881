// Game services: the sign-in and its star report, achievements only at full progress, the id
// choice per course and stage, the list popup (signing in first when needed), and the local
// platform's file of scores and progress.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Settings.h"
#include "engine/platform/GameServices.h"
#include "engine/storage/DataFolder.h"
#include "framework/popups/GameModelDialogOk.h"
#include "services/gameservices/GPGSIds.h"
#include "services/gameservices/GameServicesBoard.h"
#include "services/gameservices/PlayGameMgr.h"
#include "ServicesWorld.h"

namespace {

// Each test gets its own world and its own fake platform. The fake records what reaches it
// (scores, progress, number of sign-ins), and the tests compare those records instead of the
// manager's internal state.
struct GameServicesTest : ::testing::Test {
    services_test::World w;
    std::shared_ptr<engine::FakeGameServices> platform = std::make_shared<engine::FakeGameServices>();
    WindowManager* windows = nullptr;
    PlayGameMgr* games = nullptr;

    void SetUp() override {
        // The fake goes in before PlayGameMgr exists, so whatever the manager sends from its first
        // frame on lands in this test's records.
        engine::GameServicesPlatform::setShared(platform);
        w.strings();
        windows = w.windows();
        games = w.make<PlayGameMgr>("PlayGameMgr");
        w.h.frame();
    }
    template <class T>
    T* top() {
        // The last popup in the list is the topmost. Null means either that nothing is open or
        // that the topmost popup has no T, so a null check on one type doesn't prove that the
        // screen is empty.
        auto open = windows->popups();
        return open.empty() ? nullptr : open.back()->getComponent<T>();
    }
};

// The course tables as the loading scene leaves them, for a real star total.
struct WithProgress : GameServicesTest {
    StageSectionManager* progress = nullptr;
    void SetUp() override {
        // The base comes first: it creates the strings that LoadWordData is called on below.
        GameServicesTest::SetUp();
        w.make<SelectLevelManager>("SelectLevelManager");
        progress = w.make<StageSectionManager>("StageSectionManager");
        w.make<CustomSectionManager>("CustomSectionManager");
        w.strings()->LoadWordData();
        // The word data is loaded once all three managers exist, and the frames run before a test
        // touches GetSectionData.
        w.h.frame(3);
    }
};

}  // namespace

TEST_F(WithProgress, SignInReportsTheStarTotalOnlyWhenThereAreStars) {
    ASSERT_EQ(progress->GetAllStarCount(), 0);
    games->SignIn();
    w.h.frame();
    EXPECT_FALSE(games->firstSign());
    EXPECT_TRUE(platform->scores.empty()) << "no stars, no report";

    // Stars are written straight into two sections of the first course index, 3 + 2 = 5, the total
    // expected in the report.
    progress->GetSectionData(0, 0)->nStarCount = 3;
    progress->GetSectionData(0, 1)->nStarCount = 2;
    // The player is signed in already, yet a further SignIn reports the total. The list must hold
    // exactly one score, which also shows that the sign-in without stars added nothing.
    games->SignIn();
    w.h.frame();
    EXPECT_EQ(platform->scores, (std::vector<engine::FakeGameServices::Score>{{"leaderboard_star_ranking", 5}}));
}

TEST_F(GameServicesTest, AFailedSignInShowsOnlyTheNotice) {
    platform->signInSucceeds = false;
    games->SignIn();
    w.h.frame(2);
    auto* notice = top<GameModelDialogOk>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtTitle.get()->text(), "fail");
    EXPECT_EQ(notice->txtDesc.get()->text(), "google play sign fail!!");
    // The flag drops only on success: it is false after the good sign-in in the test above and
    // still true here.
    EXPECT_TRUE(games->firstSign());

    // The achievements button while signed out: a sign-in first, and on failure no list.
    windows->PopAll();
    w.h.frame();
    games->ShowAchievementUI();
    w.h.frame(2);
    // One sign-in from the direct call and one started by the achievements button, which doesn't
    // give up because the first attempt failed.
    EXPECT_EQ(platform->signIns, 2);
    EXPECT_EQ(top<GameServicesBoard>(), nullptr);
    EXPECT_NE(top<GameModelDialogOk>(), nullptr);
}

TEST_F(GameServicesTest, TheScreensSignInFirstAndListWhatIsKept) {
    games->ShowLeaderboardUI("leaderboard_1_stage_board");
    // The answer to a sign-in arrives in a later frame, so the call returns with no list open. The
    // list must be opened from the completion, not right after the request.
    EXPECT_EQ(top<GameServicesBoard>(), nullptr) << "not before the sign-in completes";
    w.h.frame(2);
    auto* board = top<GameServicesBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->txtTitle.get()->text(), w.strings()->GetString("STR_LEADERBOARD_LIST"));
    // Nothing has been reported yet, so the list shows the placeholder text rather than a blank
    // popup.
    EXPECT_EQ(board->txtList.get()->text(), w.strings()->GetString("STR_GAME_SERVICES_EMPTY"));
    ASSERT_TRUE(w.h.click(board->btnClose.get()->sceneObject()));
    w.h.frame(2);
    EXPECT_EQ(top<GameServicesBoard>(), nullptr);

    games->ReportScore("leaderboard_2_stage_board", 812);
    // Only full progress is passed on: 99 is dropped inside the manager, while 100 reaches the
    // platform as 100.0. The platform therefore holds a single entry.
    games->UnlockAchievement("achievement_2_stage_clear", 99);
    games->UnlockAchievement("achievement_1_stage_clear", 100);
    EXPECT_EQ(platform->progress, (std::vector<std::pair<std::string, double>>{{"achievement_1_stage_clear", 100.0}}))
        << "99 reports nothing";
    games->ShowAchievementUI();
    // A single frame is enough this time, since no sign-in has to complete first, and the sign-in
    // count stays at 1.
    w.h.frame();
    EXPECT_EQ(platform->signIns, 1) << "already signed in";
    ASSERT_NE(top<GameServicesBoard>(), nullptr);
    EXPECT_EQ(top<GameServicesBoard>()->txtList.get()->text(), "achievement_1_stage_clear  100%");
    windows->PopAll();
    w.h.frame();
    // The id asked for has no score, yet the list shows the 812 of stage 2: the popup lists all
    // the scores that are kept, not just the board named in the call.
    games->ShowLeaderboardUI("leaderboard_star_ranking");
    w.h.frame();
    ASSERT_NE(top<GameServicesBoard>(), nullptr);
    EXPECT_EQ(top<GameServicesBoard>()->txtList.get()->text(), "leaderboard_2_stage_board  812");
}

TEST_F(GameServicesTest, IdsFollowTheCourseAndTheStage) {
    auto* course = w.make<SelectLevelManager>("SelectLevelManager");
    // Stage indexes count from 0 and ids from 1, so index 21 gives stage 22. An index outside the
    // course falls back to stage 1 of the same course: Basic ends at 21, Kids at 4 and Toeic_900
    // at 8, so Kids with 5 gives leaderboard_1_stage_board_kids. A level value outside the enum's
    // known courses gets the first Basic id, whatever the index.
    struct Case {
        LevelType level;
        int stageIndex;
        const char* board;
        const char* achievement;
    } cases[] = {
        {LevelType::Basic, 21, "leaderboard_22_stage_board", "achievement_22_stage_clear"},
        {LevelType::Basic, 22, "leaderboard_1_stage_board", "achievement_1_stage_clear"},
        {LevelType::Basic, -1, "leaderboard_1_stage_board", "achievement_1_stage_clear"},
        {LevelType::Kids, 4, "leaderboard_5_stage_board_kids", "achievement_5_stage_clear_kids"},
        {LevelType::Kids, 5, "leaderboard_1_stage_board_kids", "achievement_1_stage_clear_kids"},
        {LevelType::Toeic_700, 15, "leaderboard_16_stage_board_toeic_700", "achievement_16_stage_clear_toeic_700"},
        {LevelType::Toeic_800, 16, "leaderboard_17_stage_board_toeic_800", "achievement_17_stage_clear_toeic_800"},
        {LevelType::Toeic_900, 8, "leaderboard_9_stage_board_toeic_900", "achievement_9_stage_clear_toeic_900"},
        {LevelType::Toeic_900, 9, "leaderboard_1_stage_board_toeic_900", "achievement_1_stage_clear_toeic_900"},
        {static_cast<LevelType>(7), 3, "leaderboard_1_stage_board", "achievement_1_stage_clear"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        // The id functions take only the stage index; they look the course up themselves, so
        // changing this field is enough to switch tables.
        course->m_levelType = c.level;
        EXPECT_EQ(GPGSIds::GetLeaderboardId_By_Stage(c.stageIndex), c.board);
        EXPECT_EQ(GPGSIds::GetAchievementId_By_Stage(c.stageIndex), c.achievement);
    }
    engine::Settings::shared().set("leaderboard_star_ranking", "CgkIstars");
    EXPECT_EQ(GPGSIds::GetLeaderboardId_StarRanking(), "CgkIstars") << "a configured account value wins";
    // Settings are shared by the whole process. The configured value must not stay, because the
    // sign-in test expects the id leaderboard_star_ranking itself.
    engine::Settings::shared().set("leaderboard_star_ranking", "");
}

TEST(LocalGameServices, KeepsTheBestScoresAndProgressAcrossRuns) {
    services_test::World w;
    const engine::DataFolder& folder = w.h.runtime().dataFolder();
    {
        // The inner scope ends this instance before the file is edited by hand and read by a
        // second one, as between two runs.
        engine::LocalGameServices local(folder);
        local.reportScore("leaderboard_1_stage_board", 500, {});
        EXPECT_TRUE(local.leaderboards().empty()) << "nothing is kept while signed out";
        local.authenticate({});
        EXPECT_TRUE(local.isAuthenticated());
        local.reportScore("leaderboard_1_stage_board", 500, {});
        // A lower score after a higher one must not replace it, so 500 is what the second run
        // reads.
        local.reportScore("leaderboard_1_stage_board", 300, {});
        // Entries are stored one per line with spaces between the fields. An id with a space and a
        // line break would split into two entries, the second a made-up score, so it is refused as
        // a whole.
        local.reportScore("bad id\nscore evil 1", 9, {});
        local.reportProgress("achievement_1_stage_clear", 100.0);
    }
    std::ofstream(w.h.dataDir() / engine::LocalGameServices::kFileName, std::ios::app) << "score broken\nachievement x 250\n";
    // This instance isn't signed in, yet it returns the kept values: reading the file doesn't
    // depend on the sign-in, only recording does. The broken lines are skipped one by one and
    // don't cost the good ones before them.
    engine::LocalGameServices again(folder);
    EXPECT_EQ(again.leaderboards(), (std::map<std::string, std::int64_t>{{"leaderboard_1_stage_board", 500}}));
    EXPECT_EQ(again.achievements(), (std::map<std::string, double>{{"achievement_1_stage_clear", 100.0}}));
    EXPECT_TRUE(w.h.logged("game_services.txt line 3 is not a score or an achievement; skipped"));
    EXPECT_TRUE(w.h.logged("game_services.txt line 4 is not a score or an achievement; skipped"));
}

TEST(LocalGameServices, AFileThatCannotBeReadIsKeptAsideNotReplaced) {
    services_test::World w;
    const engine::DataFolder& folder = w.h.runtime().dataFolder();
    const std::filesystem::path file = w.h.dataDir() / engine::LocalGameServices::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        // The first line is a valid score, so a partial read would give 700. The padding is 17 *
        // 1048576 line breaks; binary mode keeps each at one byte on every platform.
        out << "score leaderboard_1_stage_board 700\n" << std::string(17u << 20, '\n');
    }
    engine::LocalGameServices local(folder);
    EXPECT_TRUE(local.leaderboards().empty());
    local.authenticate({});
    // This report forces a write, the moment at which the unread file would be lost if it had not
    // been put aside.
    local.reportScore("leaderboard_1_stage_board", 10, {});
    std::size_t aside = 0;
    for (const auto& name : folder.list())
        if (name.rfind(std::string(engine::LocalGameServices::kFileName) + ".bad-", 0) == 0) {
            ++aside;
            // The padding alone is exactly 17 MiB and the score line adds 36 bytes, so a strictly
            // larger size means that the score line is still in the copy.
            EXPECT_GT(std::filesystem::file_size(w.h.dataDir() / name), 17u << 20);
        }
    EXPECT_EQ(aside, 1u);
    // The new file starts empty: 10 is stored although the file put aside has 700 for the same
    // board.
    EXPECT_EQ(folder.readFile(engine::LocalGameServices::kFileName), "score leaderboard_1_stage_board 10\n");
}
