// The word book through the real scenes: from the stage screen into "CustomWord", a section
// bought with medals, words typed into the add popup, the FINAL section played to its end, its
// result stored, and back on the word book screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/Custom.h"
#include "game/menus/Section.h"
#include "game/menus/wordlist/GameModelAddWord.h"
#include "game/menus/wordlist/GameModelWordList.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;

TEST(WordBookFlow, BuyASectionAddWordsPlayTheFinalSectionAndComeBack) {
    fs::path dir = lexitest::freshFolder("flow-wordbook");
    lexitest::GameDriver g(dir);
    // A returning user with medals for a section and a game.
    g.h.runtime().prefs().setInt("word_day", 1);
    g.h.runtime().prefs().setInt("word_medal", 201);
    g.start();
    ASSERT_EQ(g.scene(), "StageSection");

    ASSERT_TRUE(g.tap("Canvas/MenuBar/Custom"));
    ASSERT_EQ(g.scene(), "CustomWord");

    // Section 2 is bought on its tile.
    ASSERT_TRUE(g.h.click(g.bookTile(1)->m_goBuy.get()->find("BuyButton")));
    g.h.frame();
    ASSERT_TRUE(g.confirm());  // spend 200 medals?
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 1);
    ASSERT_TRUE(g.confirm());  // bought
    EXPECT_TRUE(g.bookTile(1)->m_goMain.get()->activeSelf());

    // Nineteen words typed into its list: with "test" the word book holds the twenty a final
    // section needs.
    auto* list = g.openWordList(1);
    ASSERT_NE(list, nullptr);
    const std::string letters = "abcdefghijklmnopqrs";
    for (char c : letters) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(g.addWord(list, std::string("word") + c + c, std::string("뜻 ") + c));
    }
    EXPECT_EQ(list->m_listContentWord.size(), 19u);
    EXPECT_EQ(QVTableManager::Instance()->GetTblWordSection_Custom(0, 1)->size(), 19u);
    ASSERT_TRUE(g.h.click(list->sceneObject()->find("BtnClose")));
    g.h.frame(2);

    // The FINAL tile: every word of the word book, one medal, then the game.
    list = g.openWordList(8);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_listContentWord.size(), 20u);
    ASSERT_TRUE(g.h.click(list->m_goBtnChallenge.get()));
    g.h.frame();
    ASSERT_TRUE(g.confirm());
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 0);
    g.runUntilSceneIsNot("PrepareMain", 120.0);
    ASSERT_EQ(g.scene(), "Main");

    GameControlMgr* game = g.game();
    ASSERT_NE(game, nullptr);
    g.shortenClock(20.0f);
    const int answers = g.playUntilOver(g.h.runtime().realTime() + 180.0);
    ASSERT_TRUE(game->IsGameOver());
    EXPECT_GT(answers, 5);
    g.h.frame();
    // The result was stored: no error notice over the result.
    EXPECT_EQ(lexitest::GameDriver::onTop<GameModelDialogOk>(), nullptr);
    engine::SceneObject* popup = game->m_goParentResult.get()->find("GameResult(Clone)");
    ASSERT_NE(popup, nullptr);
    const int metres = static_cast<int>(game->fRunDistance);
    const int stars = game->GetRewardStarCount();
    EXPECT_GT(metres, 0);
    g.h.advance(5.0);
    ASSERT_TRUE(g.h.click(popup->find("OK")));
    g.h.frame(2);
    EXPECT_EQ(g.scene(), "CustomWord");

    auto record = CustomSectionManager::Instance()->GetSectionData(0, CustomSectionManager::kFinalSectionIndex);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(static_cast<int>(record->fBestDistance), metres);
    EXPECT_EQ(record->nStarCount, stars);
    const std::string info = lexitest::fileText(dir / CustomSectionManager::kFileName);
    const auto at = info.find("<section index=\"8\">");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(info.find("<bestdist>" + std::to_string(metres), at), info.find("<bestdist>", at));
    EXPECT_NE(info.find("<starcount>" + std::to_string(stars) + "</starcount>", at), std::string::npos);
    // The screen shows the record on the final tile.
    EXPECT_EQ(g.bookTile(8)->m_textRecord.get()->text(), std::to_string(metres) + "m");
    fs::remove_all(dir);
}
