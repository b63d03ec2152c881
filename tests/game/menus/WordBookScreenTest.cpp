// The word book screen "CustomWord": which tiles are usable on a first run, the purchase of a
// section on its tile, the first and final records marked bought, the tile taps, the captions,
// the back button and the menu bar.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/menus/Custom.h"
#include "game/menus/CustomControlMgr.h"
#include "game/menus/Section.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/layouts/CustomWordScene.h"
#include "tests/game/menus/MenuTestSupport.h"
#include "tests/support/MenuBarButtons.h"

namespace {

using menutest::MenuFixture;

struct WordBookScreen : MenuFixture {
    CustomSectionManager* sections = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        h.runtime().scenes().registerScene("CustomWord", 3, buildCustomWordScene);
        sections = CustomSectionManager::Instance();
    }
    void openBook() {
        h.runtime().scenes().loadScene("CustomWord");
        h.frame(2);
    }
    Custom* row() { return find("Canvas/Custom")->getComponent<Custom>(); }
    Section* tile(int i) { return row()->m_list_section.at(i).get(); }
    bool buyShown(int i) { return tile(i)->m_goBuy.get()->activeSelf(); }
    bool mainShown(int i) { return tile(i)->m_goMain.get()->activeSelf(); }
    void setMedals(int n) {
        money->UseMedal(money->medal());
        money->AddMedal(n);
    }
    std::string infoFile() {
        std::ifstream in(h.dataDir() / CustomSectionManager::kFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The "buy" text of a section's record in the progress file, "" when it has none.
    std::string buyOnDisk(int section) {
        const std::string file = infoFile();
        auto at = file.find("<section index=\"" + std::to_string(section) + "\">");
        if (at == std::string::npos) return "";
        auto open = file.find("<buy>", at) + 5;
        return file.substr(open, file.find("</buy>", open) - open);
    }
    void pressBuy(int i) { ASSERT_TRUE(h.click(tile(i)->m_goBuy.get()->find("BuyButton"))); }
};

TEST_F(WordBookScreen, AFirstRunOffersTheFirstAndTheFinalTileAndSellsTheOthers) {
    openBook();
    EXPECT_EQ(activeScene(), "CustomWord");
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::custom);
    ASSERT_EQ(row()->m_list_section.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const bool usable = i == 0 || i == 8;
        EXPECT_EQ(buyShown(i), !usable);
        EXPECT_EQ(mainShown(i), usable);
        EXPECT_EQ(tile(i)->GetSectionIndex(), i);
        EXPECT_EQ(tile(i)->GetWordType(), WORD_TYPE::Custom);
        EXPECT_EQ(tile(i)->IsAllSection(), i == 8);
        EXPECT_EQ(tile(i)->m_textMain.get()->text(), i == 8 ? "최종" : std::to_string(i + 1));
    }
    // The final tile plays the section the word load made a record for.
    EXPECT_EQ(tile(8)->GetSectionIndex(), CustomSectionManager::kFinalSectionIndex);
    ASSERT_NE(sections->GetSectionData(0, CustomSectionManager::kFinalSectionIndex), nullptr);
}

TEST_F(WordBookScreen, TheFirstAndFinalRecordsCountAsBoughtAndReachTheFileAtTheNextSave) {
    auto first = sections->GetSectionData(0, 0);
    auto final = sections->GetSectionData(0, 8);
    ASSERT_TRUE(first && final);
    EXPECT_EQ(buyOnDisk(0), "False");
    EXPECT_EQ(buyOnDisk(8), "False");
    openBook();
    EXPECT_TRUE(first->isBuy);
    EXPECT_TRUE(final->isBuy);
    // Marked in memory only: the file changes with the next write.
    EXPECT_EQ(buyOnDisk(0), "False");
    ASSERT_TRUE(sections->Save());
    EXPECT_EQ(buyOnDisk(0), "True");
    EXPECT_EQ(buyOnDisk(8), "True");
    EXPECT_EQ(buyOnDisk(3), "");
}

TEST_F(WordBookScreen, BuyingASectionOnItsTile) {
    struct Case {
        int medals;
        bool bought;
        int left;
        const char* notice;  // the key of the dialog on top after the tap (and Yes)
    };
    const Case cases[] = {{199, false, 199, "STR_NOMEDAL_GOSHOP"}, {200, true, 0, "STR_NOTICE_BUY_SUCCESS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medals);
        setMedals(c.medals);
        openBook();
        pressBuy(3);
        h.frame();
        if (c.bought) {
            EXPECT_EQ(dialogText(), table->GetString("STR_NOTICE_BUY_SECTION"));
            EXPECT_EQ(money->medal(), c.medals);
            answer(true);
        }
        EXPECT_EQ(dialogText(), table->GetString(c.notice));
        EXPECT_EQ(money->medal(), c.left);
        EXPECT_EQ(h.runtime().prefs().getInt("word_medal", -1), c.left);
        // The tile changes at once, while the notice is still open.
        EXPECT_EQ(buyShown(3), !c.bought);
        EXPECT_EQ(mainShown(3), c.bought);
        EXPECT_EQ(buyOnDisk(3), c.bought ? "True" : "");
        EXPECT_TRUE(buyShown(4));
        WindowManager::Instance()->PopAll();
        h.frame();
    }
    // A second visit shows the bought section from its record.
    openBook();
    EXPECT_FALSE(buyShown(3));
    EXPECT_TRUE(buyShown(2));
}

TEST_F(WordBookScreen, TilesOpenTheWordListOfTheirSection) {
    struct Case {
        int tile;
        int section;
        bool isFinal;
    };
    for (Case c : {Case{0, 0, false}, Case{8, 8, true}}) {
        SCOPED_TRACE(c.tile);
        openBook();
        table->SetChallengeInfo(5, 5, false, WORD_TYPE::StageSection);
        ASSERT_TRUE(h.click(tile(c.tile)->m_goMain.get()));
        h.frame();
        EXPECT_EQ(table->m_nChallengeStageIndex, 0);
        EXPECT_EQ(table->m_nChallengeSectionIndex, c.section);
        EXPECT_EQ(table->m_isChallengeAllSection, c.isFinal);
        EXPECT_EQ(table->m_typeChallengeWord, WORD_TYPE::Custom);
        EXPECT_EQ(popups().size(), 1u);
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

TEST_F(WordBookScreen, CaptionsBackButtonAndMenuBar) {
    loadSounds();
    openBook();
    EXPECT_EQ(playedSince(), (std::vector<std::string>{"bgm_lobby (loop)"}));
    struct Caption {
        const char* path;
        const char* key;
    };
    const Caption captions[] = {
        {"Canvas/Title", "MSG_TITLE_CUSTOM"},
        {"Canvas/Prev", "BTN_PREV"},
    };
    for (const Caption& c : captions) EXPECT_EQ(text(c.path), table->GetString(c.key)) << c.path;
    for (const menubar::BarButton& b : menubar::kBarButtons)
        EXPECT_EQ(text(b.label), table->GetString(b.key)) << b.label;
    EXPECT_TRUE(shown("Canvas/TopBar/Medal"));
    EXPECT_TRUE(shown("Canvas/TopBar/Point"));

    struct Case {
        const char* button;
        const char* scene;  // the scene afterwards
        std::vector<std::string> sounds;
    };
    std::vector<Case> cases;
    for (const menubar::BarButton& b : menubar::kBarButtons) cases.push_back({b.button, b.scene, {"btn_change"}});
    cases.push_back({"Canvas/TopBar/Option", "CustomWord", {"btn_popup"}});
    cases.push_back({"Canvas/Prev", "StageSection", {"btn_common"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        openBook();
        playedSince();
        const std::size_t before = loads(c.scene);
        ASSERT_TRUE(h.click(find(c.button)));
        h.frame();
        EXPECT_EQ(activeScene(), c.scene);
        auto sounds = playedSince();
        // The stage screen starts its music when it opens.
        std::erase(sounds, "bgm_lobby (loop)");
        EXPECT_EQ(sounds, c.sounds);
        h.frame();
        EXPECT_EQ(loads(c.scene), before + (std::string(c.scene) == "CustomWord" ? 0 : 1));
    }
}

TEST_F(WordBookScreen, TheStageScreenLeadsHereAndARefreshRedrawsFromTheRecords) {
    openScreen();
    ASSERT_TRUE(h.click(find("Canvas/MenuBar/Custom")));
    h.frame(2);
    ASSERT_EQ(activeScene(), "CustomWord");
    ASSERT_TRUE(buyShown(5));
    // Bought elsewhere: the next refresh shows the main face, with record and stars.
    ASSERT_TRUE(sections->BuySection(0, 5));
    auto record = sections->GetSectionData(0, 5);
    record->fBestDistance = 321.0f;
    record->nStarCount = 2;
    EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_CUSTOM_INFO, "", GAME_ACCESS{});
    EXPECT_FALSE(buyShown(5));
    EXPECT_EQ(tile(5)->m_textRecord.get()->text(), "321m");
    EXPECT_TRUE(tile(5)->m_starControl.get()->m_star_center.get()->activeSelf());
    // A record sold back (as after a failed write) returns the tile to its buy face.
    record->isBuy = false;
    row()->Refresh();
    EXPECT_TRUE(buyShown(5));
}

}  // namespace
