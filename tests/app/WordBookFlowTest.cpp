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
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/Custom.h"
#include "game/menus/Section.h"
#include "game/menus/wordlist/GameModelAddWord.h"
#include "game/menus/wordlist/GameModelWordList.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;
using engine::SceneObject;

namespace {

SceneObject* findInScene(lexitest::GameDriver& g, const std::string& path) {
    const auto slash = path.find('/');
    SceneObject* root = g.h.runtime().scenes().activeScene()->findRoot(path.substr(0, slash));
    return root && slash != std::string::npos ? root->find(path.substr(slash + 1)) : root;
}

SceneObject* topPopup() {
    auto open = WindowManager::Instance()->popups();
    return open.empty() ? nullptr : open.back();
}

template <class T>
T* onTop() {
    SceneObject* top = topPopup();
    return top ? top->getComponentInChildren<T>() : nullptr;
}

Section* bookTile(lexitest::GameDriver& g, int i) {
    return findInScene(g, "Canvas/Custom")->getComponent<Custom>()->m_list_section.at(i).get();
}

// Taps the OK of the dialog on top, or its Yes.
bool confirm(lexitest::GameDriver& g) {
    SceneObject* target = nullptr;
    if (auto* ok = onTop<GameModelDialogOk>()) target = ok->btnOk.get()->sceneObject();
    else if (auto* yes = onTop<GameModelDialogYesNo>()) target = yes->btnYes.get()->sceneObject();
    if (!target || !g.h.click(target)) return false;
    g.h.frame(2);
    return true;
}

void typeInto(lexitest::GameDriver& g, engine::InputField* field, const std::string& text) {
    ASSERT_TRUE(g.h.click(field->sceneObject()));
    g.h.runtime().input().queueText(text);
    g.h.frame();
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(WordBookFlow, BuyASectionAddWordsPlayTheFinalSectionAndComeBack) {
    fs::path dir = lexitest::freshFolder("flow-wordbook");
    lexitest::GameDriver g(dir);
    // A returning user with medals for a section and a game.
    g.h.runtime().prefs().setInt("word_day", 1);
    g.h.runtime().prefs().setInt("word_medal", 201);
    g.start();
    ASSERT_EQ(g.scene(), "StageSection");

    ASSERT_TRUE(g.h.click(findInScene(g, "Canvas/MenuBar/Custom")));
    g.h.frame(2);
    ASSERT_EQ(g.scene(), "CustomWord");

    // Section 2 is bought on its tile.
    ASSERT_TRUE(g.h.click(bookTile(g, 1)->m_goBuy.get()->find("BuyButton")));
    g.h.frame();
    ASSERT_TRUE(confirm(g));  // spend 200 medals?
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 1);
    ASSERT_TRUE(confirm(g));  // bought
    EXPECT_TRUE(bookTile(g, 1)->m_goMain.get()->activeSelf());

    // Nineteen words typed into its list: with "test" the word book holds the twenty a final
    // section needs.
    ASSERT_TRUE(g.h.click(bookTile(g, 1)->m_goMain.get()));
    g.h.frame(2);
    auto* list = onTop<GameModelWordList>();
    ASSERT_NE(list, nullptr);
    const std::string letters = "abcdefghijklmnopqrs";
    for (char c : letters) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(g.h.click(list->m_goBtnAddWord.get()));
        g.h.frame(2);
        auto* add = onTop<GameModelAddWord>();
        ASSERT_NE(add, nullptr);
        typeInto(g, add->m_inputField_Alphabet.get(), std::string("word") + c + c);
        typeInto(g, add->m_inputField_Mean.get(), std::string("뜻 ") + c);
        ASSERT_TRUE(g.h.click(add->sceneObject()->find("BtnAdd")));
        g.h.frame();
        ASSERT_TRUE(confirm(g));
        ASSERT_EQ(onTop<GameModelWordList>(), list);
    }
    EXPECT_EQ(list->m_listContentWord.size(), 19u);
    EXPECT_EQ(QVTableManager::Instance()->GetTblWordSection_Custom(0, 1)->size(), 19u);
    ASSERT_TRUE(g.h.click(list->sceneObject()->find("BtnClose")));
    g.h.frame(2);

    // The FINAL tile: every word of the word book, one medal, then the game.
    ASSERT_TRUE(g.h.click(bookTile(g, 8)->m_goMain.get()));
    g.h.frame(2);
    list = onTop<GameModelWordList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_listContentWord.size(), 20u);
    ASSERT_TRUE(g.h.click(list->m_goBtnChallenge.get()));
    g.h.frame();
    ASSERT_TRUE(confirm(g));
    EXPECT_EQ(QVMoneyManager::Instance()->medal(), 0);
    g.runUntilSceneIsNot("PrepareMain", 120.0);
    ASSERT_EQ(g.scene(), "Main");

    GameControlMgr* game = g.game();
    ASSERT_NE(game, nullptr);
    game->fMaxGameTime_Final = 20.0f;  // a shorter clock; the rest is the real game
    game->fMaxGameTime = std::min(game->fMaxGameTime, 20.0f);
    game->fGameTime = std::min(game->fGameTime, 20.0f);
    const int answers = g.playUntilOver(g.h.runtime().realTime() + 180.0);
    ASSERT_TRUE(game->IsGameOver());
    EXPECT_GT(answers, 5);
    g.h.frame();
    // The result was stored: no error notice over the result.
    EXPECT_EQ(onTop<GameModelDialogOk>(), nullptr);
    SceneObject* popup = game->m_goParentResult.get()->find("GameResult");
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
    const std::string info = fileText(dir / CustomSectionManager::kFileName);
    const auto at = info.find("<section index=\"8\">");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(info.find("<bestdist>" + std::to_string(metres), at), info.find("<bestdist>", at));
    EXPECT_NE(info.find("<starcount>" + std::to_string(stars) + "</starcount>", at), std::string::npos);
    // The screen shows the record on the final tile.
    EXPECT_EQ(bookTile(g, 8)->m_textRecord.get()->text(), std::to_string(metres) + "m");
    fs::remove_all(dir);
}
