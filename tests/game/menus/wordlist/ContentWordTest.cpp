// Word rows: what SetInfo shows, the tap that speaks the word (made, stored and played the
// first time, played from memory at once afterwards) and flashes the row, and the edit button
// that hands the row's record to the edit popup.

#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "engine/core/Templates.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileNameForm.h"
#include "engine/ui/UiBuilder.h"
#include "framework/events/CommonEvents.h"
#include "framework/events/EventManager.h"
#include "game/menus/wordlist/ContentWord.h"
#include "tests/game/menus/wordlist/WordGameFixture.h"

using road_test::WordGame;

namespace {

// The row stands under its own canvas with no word-list popup around it, so a test sees only what
// its own calls do to it.
struct ContentWordTest : ::testing::Test {
    WordGame game;
    ContentWord* row = nullptr;

    void SetUp() override {
        game.load("StageSection");
        engine::SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        engine::SceneObject* copy = game.h.runtime().templates().instantiate("Prefabs/Popup/Content Word", canvas);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `row`
        // without checking it for null.
        ASSERT_NE(copy, nullptr);
        row = copy->getComponent<ContentWord>();
        game.h.frame();
    }
    // Counts every play since the harness started, not since the last call, so the expected values
    // are running totals: 1 after the first tap, 2 after the second.
    std::size_t timesPlayed(const std::string& clip) {
        std::size_t n = 0;
        for (const auto& p : game.h.runtime().audio().played()) n += p.clip == clip;
        return n;
    }
};

}  // namespace

// The edit flag works one way: true shows the button, false leaves it as it is. A row that must
// hide it has to start as a fresh copy.
TEST_F(ContentWordTest, SetInfoShowsTheWordAndShowsButNeverHidesTheEditButton) {
    EXPECT_FALSE(row->m_goBtnEdit.get()->activeSelf());
    EXPECT_TRUE(row->m_back.get()->activeSelf());
    EXPECT_FALSE(row->m_back_2.get()->activeSelf());
    EXPECT_FALSE(row->m_back_click.get()->sceneObject()->activeSelf());
    EXPECT_EQ(row->m_textEdit.get()->text(), game.tables->GetString("STR_EDIT"));

    auto record = std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{"river", "강"});
    row->SetInfo("river", "강", false, record);
    EXPECT_EQ(row->m_textAlphabet.get()->text(), "river");
    EXPECT_EQ(row->m_textMean.get()->text(), "강");
    EXPECT_EQ(row->m_wordData, record);
    EXPECT_FALSE(row->m_goBtnEdit.get()->activeSelf());
    row->SetInfo("river", "강", true, record);
    EXPECT_TRUE(row->m_goBtnEdit.get()->activeSelf());
    // False after true: the new word is shown but the button stays, which is the half of the rule
    // the first call cannot prove.
    row->SetInfo("lake", "호수", false, record);
    EXPECT_TRUE(row->m_goBtnEdit.get()->activeSelf());

    row->Active_Back_2();
    EXPECT_FALSE(row->m_back.get()->activeSelf());
    EXPECT_TRUE(row->m_back_2.get()->activeSelf());
}

TEST_F(ContentWordTest, ATapSpeaksTheWordAndTheHighlightFadesOutInHalfASecond) {
    row->SetInfo("ice-cream", "아이스크림", false, std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{"ice-cream", "x"}));
    EXPECT_TRUE(game.h.click(row->sceneObject()));
    // The first tap makes the clip and stores it; it plays once loaded.
    EXPECT_TRUE(game.h.runtime().dataFolder().exists(engine::fileNameForm("ice-cream") + ".mp3"));
    auto* highlight = row->m_back_click.get();
    EXPECT_TRUE(highlight->sceneObject()->activeSelf());
    // The new clip needs frames to load before it can play. The exact count of 1 also catches a
    // clip played twice.
    game.h.frame(2);
    EXPECT_TRUE(road_test::inMemory("ice-cream"));
    EXPECT_EQ(timesPlayed("ice-cream"), 1u);
    EXPECT_TRUE(game.h.logged("PlaySound_ByClip : ice-cream"));

    // Later taps play from memory in the same frame and restart the flash.
    game.h.advance(0.6);
    // 0.6 seconds is past the half-second fade, so the highlight is switched off as well as
    // transparent.
    EXPECT_FALSE(highlight->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(highlight->alpha(), 0.0f);
    row->OnClick_Content();
    // No frame runs between the tap and this check, so a play that waited for loading would still
    // count 1.
    EXPECT_EQ(timesPlayed("ice-cream"), 2u);
    EXPECT_FLOAT_EQ(highlight->alpha(), 1.0f);
    game.h.advance(0.25);
    EXPECT_TRUE(highlight->sceneObject()->activeSelf());
    // At 0.25 of 0.5 seconds a linear fade stands at 0.5; the bounds 0.4 and 0.6 leave room for
    // frame steps.
    EXPECT_LT(highlight->alpha(), 0.6f);
    EXPECT_GT(highlight->alpha(), 0.4f);
}

TEST_F(ContentWordTest, TheTapSpeaksTheTextShownNotTheRecord) {
    auto record = std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{"apple", "사과"});
    row->SetInfo("apple", "사과", true, record);
    record->alphabet = "pear";  // an edit elsewhere changes the record, not the label
    row->OnClick_Content();
    game.h.frame(2);
    EXPECT_TRUE(road_test::inMemory("apple"));
    EXPECT_FALSE(road_test::inMemory("pear"));
}

TEST_F(ContentWordTest, TheEditButtonSendsTheRowsOwnRecord) {
    std::shared_ptr<Tbl_Word_Data> received;
    EventManager::Instance()->registerEventProcessor(
        nullptr, GAME_EVENT::TRY_EVENT_SEND_EDIT_WORD_DATA, 0, [&received](EventBase& e) {
            auto* common = dynamic_cast<Event_CommonEventArg*>(&e);
            if (!common) return;
            // The pointer form of any_cast gives null for another payload type instead of
            // throwing, so `received` stays null and the comparison at the end fails.
            if (auto* word = std::any_cast<std::shared_ptr<Tbl_Word_Data>>(&common->arg2)) received = *word;
        });
    auto record = std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{"so~so", "그저 그래"});
    row->SetInfo(record->alphabet, record->mean, true, record);
    row->OnClick_Edit();
    // Compares pointers: a copy with equal text would fail, and the edit popup relies on changing
    // the very record the table holds.
    EXPECT_EQ(received, record);
}
