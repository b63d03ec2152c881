// The screens a new player sees at 450 x 800, in both content languages and with their widest
// content, draw every text inside its place (tests/support/TextFit.h): the road's HUD at the
// largest combo, the course screen, the word-book list with long meanings, every menu screen with
// its menu bar, and the battle lobby's stage and runner popups.
// With KEEP_SHOTS naming a folder, each checked screen is also written there as PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/lobby/LobbyPopups.h"
#include "data/money/QVMoneyManager.h"
#include "data/words/Tbl_Word.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/platform/Backend.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/Preferences.h"
#include "framework/widgets/ImageNumberController.h"
#include "game/menus/Section.h"
#include "game/menus/Stage.h"
#include "game/menus/StageControlMgr.h"
#include "game/question/ComboControl.h"
#include "tests/app/GameDriver.h"
#include "tests/support/TextFit.h"

namespace fs = std::filesystem;
using engine::SceneObject;
using lexitest::GameDriver;

namespace {

class ScreenTextFitTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (engine::TextRenderer::findFont().empty()) GTEST_SKIP() << "no font installed";
        std::string name = std::string("text-fit-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        d = std::make_unique<GameDriver>(lexitest::freshFolder(name.c_str()));
        engine::Settings::shared().set("language", language());
        d->h.backend().setScreenSize(450, 800);
        auto& prefs = d->h.runtime().prefs();
        prefs.setInt(QVMoneyManager::kKeyDay, 1);
        // Four- and five-digit balances, so the money counters are held to their boxes too.
        prefs.setInt(QVMoneyManager::kKeyMedal, 1234);
        prefs.setInt(QVMoneyManager::kKeyPoint, 12345);
        d->start();
        if (d->scene() != "StageSection") load("StageSection");
        ASSERT_EQ(d->scene(), "StageSection");
    }
    void TearDown() override { d.reset(); }

    std::string language() const { return GetParam(); }

    void load(const std::string& scene) {
        d->h.runtime().scenes().loadScene(scene);
        d->h.frame(3);
        ASSERT_EQ(d->scene(), scene);
    }

    SceneObject* canvas() { return d->find("Canvas"); }

    // Everything under `root` fits once drawn; `what` names the screen in the failure and the capture.
    void expectFits(const SceneObject* root, const std::string& what) {
        ASSERT_NE(root, nullptr) << what;
        d->h.frame();
        expectFitsAsDrawn(root, what);
        capture(what);
    }
    void expectFitsAsDrawn(const SceneObject* root, const std::string& what) {
        const auto failures = textfit::check(root, d->h.runtime().ui(), {});
        EXPECT_TRUE(failures.empty()) << what << " (" << language() << "):\n" << textfit::report(failures);
    }

    void capture(const std::string& what) {
        const char* folder = std::getenv("KEEP_SHOTS");
        if (!folder || !*folder) return;
        fs::create_directories(folder);
        std::string file = what + "_" + language() + ".png";
        for (char& c : file)
            if (c == ' ' || c == '/') c = '_';
        d->h.runtime().backend().captureNextFrame(fs::path(folder) / file);
        d->h.frame();
    }

    // The widest meanings of the shipped course tables of the content language, widest first.
    std::vector<std::string> widestMeanings(std::size_t count) {
        std::vector<std::pair<int, std::string>> measured;
        engine::TextStyle style;
        style.fontSize = 22;
        auto& text = d->h.runtime().text();
        for (const auto& entry : fs::directory_iterator(fs::path(LEXI_RESOURCES) / "Table")) {
            const std::string stem = entry.path().stem().string();
            if (stem.rfind("WordTable_", 0) != 0 || stem.substr(stem.size() - 3) != "_" + language()) continue;
            Tbl_Word table("Table/" + stem, "non");
            for (const auto& stage : table.GetTblWordDataStage_All())
                for (const auto& section : stage->listWordSection)
                    for (const auto& word : *section->listWord)
                        measured.emplace_back(text.measure(word->mean, style).width, word->mean);
        }
        std::sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> out;
        for (std::size_t i = 0; i < measured.size() && out.size() < count; ++i)
            if (out.empty() || out.back() != measured[i].second) out.push_back(measured[i].second);
        return out;
    }

    std::unique_ptr<GameDriver> d;
};

}  // namespace

TEST_P(ScreenTextFitTest, EveryMenuScreenFitsWithItsMenuBar) {
    for (const char* scene : {"StageSection", "CustomWord", "Shop", "Upgrade", "Sticker", "Battle"}) {
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(load(scene));
        d->h.advance(1.0);
        expectFits(canvas(), std::string("menu_") + scene);
    }
}

TEST_P(ScreenTextFitTest, TheCourseScreenShowsEveryDescriptionBesideItsChooseButton) {
    ASSERT_NO_FATAL_FAILURE(load("SelectLevel"));
    d->h.advance(0.5);
    expectFits(canvas(), "courses");
}

TEST_P(ScreenTextFitTest, WordBookRowsHoldTheLongestMeanings) {
    ASSERT_NO_FATAL_FAILURE(load("CustomWord"));
    GameModelWordList* list = d->openWordList(0);
    ASSERT_NE(list, nullptr);
    const auto widest = widestMeanings(3);
    ASSERT_EQ(widest.size(), 3u);
    // What a player may type: the widest word the book takes, the widest course meanings, and
    // meanings of two of them, four to seven lines at the row's own size.
    const std::vector<std::pair<std::string, std::string>> words = {
        {"WWWWWWWWWWWWWWW", widest[0]},
        {"internationally", widest[0] + ", " + widest[1]},
        {"mmmmmmmmmmmmmmm", widest[1] + ", " + widest[2]},
        {"ice-cream", widest[1]},
        {"so~so", widest[2] + ", " + widest[0]},
        {"Good morning", widest[2]},
    };
    for (const auto& [word, meaning] : words) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(d->addWord(list, word, meaning));
    }
    ASSERT_GE(list->m_listContentWord.size(), words.size());
    auto* scroll = list->sceneObject()->find("ScrollView")->getComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    d->h.advance(1.0);
    expectFits(list->sceneObject(), "wordbook_top");
    scroll->setVerticalNormalizedPosition(0.0f);
    expectFits(list->sceneObject(), "wordbook_bottom");
}

TEST_P(ScreenTextFitTest, TheRoadHudHoldsTheLargestCombo) {
    Section* tile = StageControlMgr::Instance()->m_stage.get()->m_list_section.at(0).get();
    ASSERT_TRUE(d->h.click(tile->m_goMain.get()));
    d->h.advance(0.5);
    auto* list = GameDriver::onTop<GameModelWordList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(d->h.click(list->m_goBtnChallenge.get()));
    d->h.advance(0.5);
    ASSERT_TRUE(d->confirm());
    d->runUntilSceneIsNot("PrepareMain", 120.0);
    ASSERT_EQ(d->scene(), "Main");
    GameControlMgr* game = d->game();
    ASSERT_NE(game, nullptr);
    game->fMaxGameTime_General = 600.0f;
    // Right answers in a row up to the largest count the badge shows.
    ComboControl* combo = d->board()->m_comboControl.get();
    ASSERT_NE(combo, nullptr);
    const double until = d->h.runtime().realTime() + 240.0;
    while (combo->GetNowComboCount() < 10 && d->h.runtime().realTime() < until) {
        d->answer(true);
        d->h.advance(0.7);
    }
    ASSERT_EQ(combo->GetNowComboCount(), 10);
    ASSERT_FALSE(game->IsGameOver());
    d->h.advance(0.5);
    ASSERT_EQ(combo->GetNowComboCount(), 10);
    expectFits(canvas(), "road_hud");
    // A distance wider than any game runs, checked before the next frame shows the real one.
    game->m_numberScore.get()->SetNumber(99999);
    expectFitsAsDrawn(d->find("Canvas/HUD"), "road_hud_distance");
}

TEST_P(ScreenTextFitTest, TheLobbyPopupsKeepEveryColumnInside) {
    ASSERT_NO_FATAL_FAILURE(load("Battle"));
    d->h.advance(1.0);
    ASSERT_TRUE(d->tap("Canvas/StageButton"));
    d->h.advance(0.5);
    SceneObject* stages = GameDriver::topPopup();
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(stages->getComponent<GameModelSelectStageBattle>(), nullptr);
    expectFits(stages, "lobby_stages");
    stages->getComponent<GameModelSelectStageBattle>()->Close();
    d->h.advance(0.5);

    WindowManager::Instance()->Push(WindowManager::POPUP::DIALOG_SELECT_CHARACTER, false);
    d->h.advance(0.5);
    SceneObject* runners = GameDriver::topPopup();
    ASSERT_NE(runners, nullptr);
    ASSERT_NE(runners->getComponent<GameModelSelectCharacter>(), nullptr);
    expectFits(runners, "lobby_runners");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTextFitTest, ::testing::Values("ko", "en"));
