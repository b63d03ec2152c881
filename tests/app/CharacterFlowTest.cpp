// The character screen through the real scenes: from the stage screen into "Upgrade", a
// character bought with points and selected, and which runner the next run of the application
// brings back: the purchase is saved at once, the selection with the next save, here the
// start of a game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/characters/CharacterDataManager.h"
#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/menus/character/CharacterControlManager.h"
#include "game/menus/character/CharacterThumbnail.h"
#include "game/runner/RunnerManager.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;

namespace {

// A returning user: past the prologue, with points.
void startReturning(lexitest::GameDriver& g, int points) {
    g.h.runtime().prefs().setInt("word_day", 1);
    g.h.runtime().prefs().setInt("word_point", points);
    g.start();
}

bool openCharacters(lexitest::GameDriver& g) {
    if (!g.h.click(g.find("Canvas/MenuBar/Upgrade"))) return false;
    g.h.frame(2);
    return g.scene() == "Upgrade" && CharacterControlManager::Instance();
}

bool tapCharacter(lexitest::GameDriver& g, int type) {
    auto data = CharacterDataManager::Instance()->GetCharacterDataByType(type);
    auto* cell = data ? dynamic_cast<CharacterThumbnail*>(data->thumbnail.get()) : nullptr;
    if (!cell || !g.h.click(cell->sceneObject())) return false;
    g.h.frame();
    return true;
}

std::string selectedType() {
    auto* characters = CharacterDataManager::Instance();
    auto selected = characters ? characters->selectCharacterData() : nullptr;
    return selected ? selected->character_type : "<none>";
}

}  // namespace

TEST(CharacterFlow, ASelectionComesBackAfterARestartOnlyOnceAGameHasSavedIt) {
    fs::path dir = lexitest::freshFolder("flow-characters");
    {
        lexitest::GameDriver g(dir);
        startReturning(g, 50);
        ASSERT_EQ(g.scene(), "StageSection");
        ASSERT_TRUE(openCharacters(g));
        // The second character costs 50 points: bought (saved at once) and selected.
        ASSERT_TRUE(tapCharacter(g, 1));
        ASSERT_TRUE(g.h.click(g.find("Canvas/Character/Buy/Button")));
        g.h.frame();
        ASSERT_TRUE(g.confirm());
        EXPECT_EQ(QVMoneyManager::Instance()->point(), 0);
        EXPECT_EQ(selectedType(), "1");
        ASSERT_TRUE(g.h.click(g.find("Canvas/Prev")));
        g.h.frame(2);
        ASSERT_EQ(g.scene(), "StageSection");
    }
    {
        // No game was played: the previous runner comes back, the purchase is kept.
        lexitest::GameDriver g(dir);
        startReturning(g, 0);
        EXPECT_EQ(selectedType(), "0");
        ASSERT_TRUE(openCharacters(g));
        auto bought = CharacterDataManager::Instance()->GetCharacterDataByType(1);
        EXPECT_TRUE(bought->buy);
        auto* cell = dynamic_cast<CharacterThumbnail*>(bought->thumbnail.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->m_goLock.get()->activeSelf());
        EXPECT_FALSE(cell->m_goSelect.get()->activeSelf());
        ASSERT_TRUE(tapCharacter(g, 1));
        EXPECT_TRUE(cell->m_goSelect.get()->activeSelf());
        EXPECT_EQ(selectedType(), "1");
        // A game: its runner is the selected character, and making it saves the selection.
        QVTableManager::Instance()->SetChallengeInfo(0, 0, false, WORD_TYPE::StageSection);
        g.h.runtime().scenes().loadScene("Main");
        g.h.frame(2);
        ASSERT_EQ(g.scene(), "Main");
        EXPECT_EQ(bought->characterModel, std::string(RunnerManager::kRunnerFolder) + bought->modelpath);
    }
    {
        lexitest::GameDriver g(dir);
        startReturning(g, 0);
        EXPECT_EQ(selectedType(), "1");
    }
}
