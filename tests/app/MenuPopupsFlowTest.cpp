// The option and language popups in the real game: settings and a language change made there
// hold after a restart, and the course button leads to the course screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/options/GameOptionManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Widgets.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/WindowManager.h"
#include "game/menus/popups/GameModelLanguageList.h"
#include "game/menus/popups/GameOption.h"
#include "tests/app/GameDriver.h"

namespace fs = std::filesystem;
using lexitest::GameDriver;

namespace {

// "Loading", then the stage screen (a first run passes through the prologue first).
void toStageScreen(GameDriver& d) {
    // The helper returns void because gtest's ASSERT macros need a void function.
    d.start();
    // A folder that already leads to the stage screen skips this block; after any other scene the
    // stage screen is loaded directly, so no prologue pages have to be clicked.
    if (d.scene() != "StageSection") {
        d.h.runtime().scenes().loadScene("StageSection");
        d.h.frame(2);
    }
    ASSERT_EQ(d.scene(), "StageSection");
}

// Null means either that the button took no click or that the popup on top has no GameOption, so
// callers assert on the result before using it. The frame between click and lookup gives the popup
// time to open.
GameOption* openOption(GameDriver& d) {
    if (!d.h.click(d.find("Canvas/TopBar/Option"))) return nullptr;
    d.h.frame();
    engine::SceneObject* top = GameDriver::topPopup();
    return top ? top->getComponent<GameOption>() : nullptr;
}

std::string firstMeaning() {
    auto word = QVTableManager::Instance()->GetWordData(0, 0, 0);
    return word ? word->mean : "<none>";
}

}  // namespace

TEST(MenuPopupsFlow, OptionsAndALanguageChangeHoldAfterARestart) {
    const fs::path dir = lexitest::freshFolder("menu-popups");
    {
        // The inner scope ends this driver before the second one starts on the same folder, which
        // is how the restart is played.
        GameDriver d(dir);
        toStageScreen(d);
        // The English texts are pinned first, so the Korean ones expected later prove a change and
        // not merely a starting state.
        ASSERT_EQ(QVTableManager::Instance()->GetString("STR_OPTION"), "Options");
        ASSERT_EQ(firstMeaning(), "to move from one place to another");
        GameOption* option = openOption(d);
        ASSERT_NE(option, nullptr);
        engine::SceneObject* popup = option->sceneObject();
        // Three different values, so that a volume stored under another one's name would fail
        // after the restart.
        option->m_backgroundVolume.get()->setValue(0.3f);
        option->m_effectVolume.get()->setValue(0.6f);
        option->m_wordVolume.get()->setValue(0.8f);
        // One click flips each toggle; the second run expects 0 for both, so they have to start
        // switched on.
        ASSERT_TRUE(d.h.click(popup->find("Settings/Vibrate")));
        ASSERT_TRUE(d.h.click(popup->find("Settings/Sound")));

        ASSERT_TRUE(d.h.click(popup->find("Services/BtnLanguage")));
        d.h.frame();
        ASSERT_NE(GameDriver::topPopup()->getComponent<GameModelLanguageList>(), nullptr);
        ASSERT_TRUE(d.h.click(GameDriver::languageRow("ko")));
        auto* dialog = GameDriver::topPopup()->getComponent<GameModelDialogYesNo>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(d.h.click(dialog->btnYes.get()->sceneObject()));
        d.h.frame();
        ASSERT_EQ(d.scene(), "Loading");
        // The choice is already stored while "Loading" is still the current scene, before the
        // texts below are read in Korean.
        EXPECT_EQ(d.h.runtime().prefs().getString("language_code", ""), "ko");
        d.runUntilSceneIsNot("Loading", 20.0);
        EXPECT_EQ(QVTableManager::Instance()->GetString("STR_OPTION"), "설정");
        EXPECT_EQ(firstMeaning(), "가다");
        d.h.runtime().requestQuit();
        d.h.frame();
    }
    {
        GameDriver d(dir);
        toStageScreen(d);
        EXPECT_EQ(QVTableManager::Instance()->twoLetterLanguageCode(), "ko");
        EXPECT_EQ(QVTableManager::Instance()->GetString("STR_OPTION"), "설정");
        EXPECT_EQ(firstMeaning(), "가다");
        auto* options = GameOptionManager::Instance();
        EXPECT_EQ(options->m_nUseSound, 0);
        EXPECT_EQ(options->m_nUseVibrate, 0);
        // These values went through storage, so they are compared with gtest's small float
        // tolerance, not bit for bit.
        EXPECT_FLOAT_EQ(options->m_fBackgroundVolume, 0.3f);
        EXPECT_FLOAT_EQ(options->m_fEffectVolume, 0.6f);
        EXPECT_FLOAT_EQ(options->m_fWordVolume, 0.8f);
        // The popup shows what was kept.
        GameOption* option = openOption(d);
        ASSERT_NE(option, nullptr);
        EXPECT_FALSE(option->m_toggleSound.get()->isOn());
        EXPECT_FLOAT_EQ(option->m_wordVolume.get()->value(), 0.8f);

        ASSERT_TRUE(d.h.click(option->sceneObject()->find("Services/BtnSelectLevel")));
        d.h.frame(2);
        EXPECT_EQ(d.scene(), "SelectLevel");
    }
    fs::remove_all(dir);
}
