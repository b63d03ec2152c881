// The preparation scene: one word every third frame in list order, each made ready without
// being played (its MP3 file written in the data folder, its clip in memory a frame later),
// the bar at (k + 0.5) / n and then (k + 1) / n, and "Main" once the last word is done.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileNameForm.h"
#include "engine/ui/Widgets.h"
#include "framework/app/SceneControlManager.h"
#include "game/speech/PrepareMainMgr.h"
#include "game/speech/layouts/PrepareMainScene.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"

using road_test::WordGame;

namespace {

bool stored(WordGame& game, const std::string& word) {
    return game.h.runtime().dataFolder().exists(engine::fileNameForm(word) + ".mp3");
}

bool playedClip(WordGame& game, const std::string& word) {
    for (const auto& p : game.h.runtime().audio().played())
        if (p.clip == word) return true;
    return false;
}

float bar() {
    auto* manager = PrepareMainMgr::Instance();
    return manager && manager->m_slider.get() ? manager->m_slider.get()->value() : -1.0f;
}

}  // namespace

TEST(PrepareMain, WalksTheListOneWordEveryThirdFrameAndThenEntersMain) {
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"apple"},
        {"river", "good morning", "river"},
    };
    for (const auto& words : lists) {
        SCOPED_TRACE(words.size());
        WordGame game({"StageSection", "Main"});
        game.h.runtime().scenes().registerScene("PrepareMain", 8, buildPrepareMainScene);
        game.load("StageSection");
        SpeechManager::Instance()->ResetPrepareAlphabetList();
        for (const auto& w : words) SpeechManager::Instance()->AddPrepareAlphabetList(w);

        const int n = static_cast<int>(words.size());
        game.h.runtime().scenes().loadScene("PrepareMain");
        game.h.frame();  // frame 1: the scene starts, and so does the walk
        EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::preparegame);
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(words[k]);
            if (k > 0) game.h.frame();  // frame 3k + 1
            EXPECT_TRUE(stored(game, words[k]));
            const bool nextIsNew =
                k + 1 < n && std::find(words.begin(), words.begin() + k + 1, words[k + 1]) == words.begin() + k + 1;
            if (nextIsNew) {
                EXPECT_FALSE(stored(game, words[k + 1]));
            }
            EXPECT_FLOAT_EQ(bar(), (k + 0.5f) / n);
            game.h.frame();  // frame 3k + 2
            EXPECT_FLOAT_EQ(bar(), (k + 1.0f) / n);
            EXPECT_TRUE(road_test::inMemory(words[k]));
            game.h.frame();  // frame 3k + 3
            EXPECT_TRUE(game.h.logged("SpeechManager.Instance.PlayText:" + words[k]));
            EXPECT_EQ(game.activeScene(), "PrepareMain");
        }
        if (n == 0) {
            EXPECT_FLOAT_EQ(bar(), 0.0f);  // an empty list leaves the bar alone
        }
        game.h.frame();  // "Main" requested in frame 3n + 1, entered in the next
        EXPECT_EQ(game.activeScene(), n == 0 ? "Main" : "PrepareMain");
        game.h.frame();
        EXPECT_EQ(game.activeScene(), "Main");
        for (const auto& w : words) EXPECT_FALSE(playedClip(game, w)) << w;
        // The list stays as it was; the next challenge rebuilds it.
        EXPECT_EQ(road_test::prepareList().size(), words.size());
    }
}

TEST(PrepareMain, ShowsItsMessageAndLogsTheBar) {
    WordGame game({"StageSection", "Main"});
    game.h.runtime().scenes().registerScene("PrepareMain", 8, buildPrepareMainScene);
    SpeechManager::Instance()->ResetPrepareAlphabetList();
    SpeechManager::Instance()->AddPrepareAlphabetList("apple");
    game.load("PrepareMain");
    ASSERT_NE(PrepareMainMgr::Instance(), nullptr);
    EXPECT_EQ(PrepareMainMgr::Instance()->m_textTryRepeatWord.get()->text(), game.tables->GetString("STR_TRY_REPEAT_WORD"));
    EXPECT_TRUE(game.h.logged("_fLength : 0.5      m_fMaxLength : 1"));
    EXPECT_TRUE(game.h.logged("m_fTargetLength : 0"));
}
