// The section tile: its faces and lock, the record and the stars, the tap that opens the word
// list, the direct challenge and buying a word-book section.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/Images.h"
#include "framework/events/CommonEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "framework/resources/PrefabLoader.h"
#include "game/menus/Custom.h"
#include "game/menus/Section.h"
#include "game/menus/Stage.h"
#include "game/menus/layouts/MenuBar.h"
#include "game/menus/layouts/SectionTile.h"
#include "tests/game/menus/MenuTestSupport.h"

namespace {

using engine::SceneObject;

struct SectionTile : menutest::MenuFixture {
    // Gives null when the template can't be loaded or carries no Section. Each call adds another
    // canvas with its own tile and leaves earlier ones standing. The frame lets the tile start
    // before it is examined.
    Section* makeTile() {
        SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        SceneObject* copy = PrefabLoader::load(kSectionTilePath, canvas);
        Section* tile = copy ? copy->getComponent<Section>() : nullptr;
        h.frame();
        return tile;
    }
    static bool on(const engine::Handle<SceneObject>& o) { return o.get()->activeSelf(); }
    // Lists the visible faces in a fixed order. The words main, menu and buy carry a trailing
    // blank and lock does not, hence the expected "main " beside "main lock".
    std::string faces(Section* t) {
        return std::string(on(t->m_goMain) ? "main " : "") + (on(t->m_goMenu) ? "menu " : "") +
               (on(t->m_goBuy) ? "buy " : "") + (on(t->m_goLock) ? "lock" : "");
    }
    std::vector<bool> stars(Section* t) {
        auto* row = t->m_starControl.get();
        return {on(row->m_star_left), on(row->m_star_center), on(row->m_star_right)};
    }
    int medals() { return money->medal(); }
    // Empties the balance before adding, so the result is exactly n whatever an earlier case left
    // over.
    void setMedals(int n) {
        money->UseMedal(money->medal());
        money->AddMedal(n);
    }
};

TEST_F(SectionTile, FacesSwitchAndTheBuyFaceHoldsUntilApplyInfo) {
    Section* tile = makeTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(faces(tile), "main ");
    tile->Convert_Menu();
    EXPECT_EQ(faces(tile), "menu ");
    tile->Convert_Main();
    EXPECT_EQ(faces(tile), "main ");
    tile->Convert_Buy();
    EXPECT_EQ(faces(tile), "buy ");
    // While the buy face is up, both other switches are ignored; ApplyInfo is what releases it. A
    // tile that is reused after a purchase therefore has to be given its info again.
    tile->Convert_Main();
    tile->Convert_Menu();
    EXPECT_EQ(faces(tile), "buy ");
    // The lock is laid over the main face and does not replace it, so both are visible at once.
    tile->ApplyInfo(true, 0, 0, 3, false, WORD_TYPE::StageSection);
    EXPECT_EQ(faces(tile), "main lock");
    tile->ApplyInfo(false, 0, 0, 3, false, WORD_TYPE::StageSection);
    EXPECT_EQ(faces(tile), "main ");
}

TEST_F(SectionTile, LockedAndFinalFacesShowTheirPictures) {
    Section* tile = makeTile();
    auto sprite = [](const char* path) { return engine::Images::shared().sprite(path); };
    struct Case {
        bool locked, isFinal;
        const char *main, *lock;
    };
    const Case cases[] = {
        {false, false, "Sprites/UI/tile_open", "Sprites/UI/tile_locked"},
        {true, false, "Sprites/UI/tile_open", "Sprites/UI/tile_locked"},
        {false, true, "Sprites/UI/tile_final", "Sprites/UI/tile_final_locked"},
        {true, true, "Sprites/UI/tile_final", "Sprites/UI/tile_final_locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "locked " << c.locked << " final " << c.isFinal);
        tile->ApplyInfo(c.locked, 0, 1, c.isFinal ? 8 : 2, c.isFinal, WORD_TYPE::StageSection);
        // Both pictures are checked in every row, also the lock's while it is hidden: the final
        // flag alone picks the pair, and the locked flag alone decides whether the lock is shown.
        EXPECT_EQ(tile->m_imageMain.get()->sprite, sprite(c.main));
        EXPECT_EQ(tile->m_imageLock.get()->sprite, sprite(c.lock));
        EXPECT_EQ(on(tile->m_goLock), c.locked);
        // The stars stand below the tile, outside the lock's picture.
        EXPECT_EQ(tile->m_starControl.get()->sceneObject()->activeSelf(), !c.locked);
        EXPECT_EQ(tile->IsAllSection(), c.isFinal);
        EXPECT_EQ(tile->GetSectionIndex(), c.isFinal ? 8 : 2);
    }
}

TEST_F(SectionTile, RecordShowsWholeMetresOrNothing) {
    Section* tile = makeTile();
    struct Case {
        float record;
        const char* text;
    };
    // Fractions are cut, not rounded: 1234.9 gives "1234m". Zero means no record and gives an
    // empty text, yet 0.5 counts as a record and shows "0m". Not-a-number is among the values
    // because it fails every ordinary comparison and must still end up as no record.
    const Case cases[] = {{0.0f, ""},         {-3.0f, ""},       {1234.9f, "1234m"},
                          {0.5f, "0m"},       {42195.0f, "42195m"},
                          {std::numeric_limits<float>::quiet_NaN(), ""}};
    for (const Case& c : cases) {
        tile->ApplyInfo(false, c.record, 0, 0, false, WORD_TYPE::StageSection);
        EXPECT_EQ(tile->m_textRecord.get()->text(), c.text) << c.record;
    }
}

TEST_F(SectionTile, StarsShowFromTheLeft) {
    Section* tile = makeTile();
    // A tile straight from its template shows no stars, even before a count has been set.
    EXPECT_EQ(stars(tile), (std::vector<bool>{false, false, false}));
    struct Case {
        int count;
        std::vector<bool> shown;
    };
    // Counts outside 0 to 3 are held at the nearest end: 5 lights all three and -1 none. The
    // falling counts at the end also show that stars are switched off again.
    const Case cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {2, {true, true, false}},
                          {3, {true, true, true}},    {5, {true, true, true}},   {-1, {false, false, false}}};
    for (const Case& c : cases) {
        tile->SetStarInfo(c.count);
        EXPECT_EQ(stars(tile), c.shown) << c.count;
    }
}

TEST_F(SectionTile, CaptionsAndPriceComeFromTheStrings) {
    Section* tile = makeTile();
    tile->SetMainText("최종");
    // The caption is drawn by two texts, one behind the other, and both must change together.
    EXPECT_EQ(tile->m_textMain.get()->text(), "최종");
    EXPECT_EQ(tile->m_textMainBack.get()->text(), "최종");
    EXPECT_EQ(tile->m_textChallenge.get()->text(), "도전");
    EXPECT_EQ(tile->m_textView.get()->text(), "보기");
    EXPECT_EQ(tile->m_textBuy.get()->text(), "구매");
    EXPECT_EQ(tile->m_textBuyCost.get()->text(), "200메달");
}

TEST_F(SectionTile, TapAndViewStoreTheChallengeAndOpenTheWordList) {
    Section* tile = makeTile();
    tile->ApplyInfo(false, 0, 0, 8, true, WORD_TYPE::Custom);
    std::vector<SceneObject*> viewed;
    // Collects the sender of each event, to check both how often it fires and which object it
    // names.
    tile->m_eventOnClick_View.add([&](SceneObject* o) { viewed.push_back(o); });
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tap" : "view");
        // Stores a challenge that differs from the tile in all four values: 5 and 5 against stage
        // 0 and section 8, not final, and another word type. Without it the second pass could
        // succeed on what the first one stored.
        table->SetChallengeInfo(5, 5, false, WORD_TYPE::StageSection);
        if (tap)
            ASSERT_TRUE(h.click(tile->m_goMain.get()));
        else
            tile->BtnClick_View();
        EXPECT_EQ(table->m_nChallengeSectionIndex, 8);
        EXPECT_EQ(table->m_nChallengeStageIndex, 0);
        EXPECT_TRUE(table->m_isChallengeAllSection);
        EXPECT_EQ(table->m_typeChallengeWord, WORD_TYPE::Custom);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(topPopup()->name(), "Popup DialogList(Clone)");
        // Closes the list, so the count of one popup holds for the second pass as well.
        WindowManager::Instance()->PopAll();
        h.frame();
    }
    // One event per way of opening, two in all, both naming the tile's own object.
    EXPECT_EQ(viewed, (std::vector<SceneObject*>{tile->sceneObject(), tile->sceneObject()}));
}

TEST_F(SectionTile, DirectChallengeSpendsAMedalAndStartsTheGame) {
    Section* tile = makeTile();
    tile->ApplyInfo(false, 0, 2, 3, false, WORD_TYPE::StageSection);
    int challenged = 0;
    tile->m_eventOnClick_Challenge.add([&](SceneObject*) { ++challenged; });

    // With no medals the challenge leads to the shop offer instead of the question about spending
    // one; declining closes it and leaves nothing open.
    setMedals(0);
    tile->BtnClick_Challenge();
    EXPECT_EQ(dialogText(), table->GetString("STR_NOMEDAL_GOSHOP"));
    EXPECT_TRUE(h.logged("process no medal"));
    answer(false);
    EXPECT_TRUE(popups().empty());

    setMedals(3);
    tile->BtnClick_Challenge();
    EXPECT_EQ(dialogText(), table->GetString("STR_USEMEDAL_CHALLENGE"));
    // Saying no keeps all three medals. The medal is spent on the yes that follows, which takes 3
    // down to 2.
    answer(false);
    EXPECT_EQ(medals(), 3);
    tile->BtnClick_Challenge();
    answer(true);
    EXPECT_EQ(medals(), 2);
    // Three attempts were made but the event fired once, so it marks an accepted challenge and not
    // a press of the button.
    EXPECT_EQ(challenged, 1);
    EXPECT_EQ(table->m_nChallengeStageIndex, 2);
    EXPECT_EQ(table->m_nChallengeSectionIndex, 3);
    // The handler has already asked for the scene change; the frame completes it before the active
    // scene is read.
    h.frame();
    EXPECT_EQ(activeScene(), "Main");
}

TEST_F(SectionTile, TooFewMedalsOfferTheShop) {
    Section* tile = makeTile();
    setMedals(0);
    tile->BtnClick_Challenge();
    // Yes means two different things here: on the shop offer it leaves for the shop, on the
    // spending question it starts the game.
    answer(true);
    h.frame();
    EXPECT_EQ(activeScene(), "Shop");
}

TEST_F(SectionTile, BuyingAWordBookSectionCostsTwoHundredMedals) {
    struct Case {
        int stage;
        int medals;
        bool yes;
        const char* notice;
        int after;
        bool bought;
    };
    // The price is 200 and having exactly that much is enough: 200 goes to 0, while 199 brings the
    // shop offer. In the last row the player can pay, but the section doesn't exist, so the
    // purchase fails and the 200 medals stay.
    const Case cases[] = {
        {0, 200, true, "STR_NOTICE_BUY_SUCCESS", 0, true},
        {0, 250, false, "", 250, false},
        {0, 199, true, "", 199, false},  // the shop offer instead
        {3, 200, true, "STR_NOTICE_BUY_FAIL", 200, false},  // the word book has no such stage
    };
    int redraws = 0;
    // Registered once for all cases, with the counter captured by reference and set back to zero
    // at the end of each round.
    EventManager::Instance()->registerEventProcessor(
        nullptr, GAME_EVENT::TRY_EVENT_UPDATE_CUSTOM_INFO, 0, [&](EventBase& e) {
            auto* arg = dynamic_cast<Event_CommonEventArg*>(&e);
            // Counts an event only if its first argument is empty and its second holds a
            // GAME_ACCESS. The pointer form of any_cast gives null for another type, where the
            // value form would throw.
            if (arg && arg->arg1.empty() && std::any_cast<GAME_ACCESS>(&arg->arg2)) ++redraws;
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " medals " << c.medals);
        Section* tile = makeTile();
        tile->ApplyInfo(false, 0, c.stage, 2, false, WORD_TYPE::Custom);
        tile->Convert_Buy();
        auto* sections = CustomSectionManager::Instance();
        // The first case really buys this section, and the record outlives the tile. Without the
        // reset the second case would find it already bought.
        if (auto data = sections->GetSectionData(0, 2)) data->isBuy = false;
        setMedals(c.medals);
        // Makes sure that the "click buy" line checked below comes from this round.
        h.clearLog();
        ASSERT_TRUE(h.click(tile->m_goBuy.get()->find("BuyButton")));
        // The balance is checked before the question is asked, so with 199 medals the purchase
        // dialog does not appear at all.
        if (c.medals < 200) {
            EXPECT_EQ(dialogText(), table->GetString("STR_NOMEDAL_GOSHOP"));
        } else {
            EXPECT_EQ(dialogText(), table->GetString("STR_NOTICE_BUY_SECTION"));
            EXPECT_TRUE(h.logged("click buy"));
        }
        answer(c.yes);
        // An empty notice marks the rows where no result dialog is expected: declined, or sent to
        // the shop.
        if (c.notice[0]) {
            EXPECT_EQ(dialogText(), table->GetString(c.notice));
        }
        EXPECT_EQ(medals(), c.after);
        auto data = sections->GetSectionData(c.stage, 2);
        // For stage 3 the lookup gives null, which counts as not bought.
        EXPECT_EQ(data && data->isBuy, c.bought);
        // The word book is told to redraw once a purchase was tried, with a game record.
        EXPECT_EQ(redraws, c.yes && c.medals >= 200 ? 1 : 0);
        redraws = 0;
        WindowManager::Instance()->PopAll();
        h.frame();
    }
}

}  // namespace

namespace {

// Both tile rows place their tiles the same way: a tile per live anchor, numbered, the last one
// the final section; an anchor gone or a template missing costs only that tile, with an error.
TEST_F(SectionTile, BothRowsPlaceATilePerAnchorWithTheFinalLast) {
    struct Case {
        const char* row;
        std::string prefab;
        bool dropSecondAnchor;
        std::vector<std::string> captions;  // of the tiles made, in order
        const char* error;                  // logged, or ""
    };
    const std::vector<Case> cases = {
        {"Stage", kSectionTilePath, false, {"1", "2", "3", "최종"}, ""},
        {"Custom", kSectionTilePath, false, {"1", "2", "3", "최종"}, ""},
        {"Stage", kSectionTilePath, true, {"1", "3", "최종"}, ""},
        {"Custom", "Prefabs/Menus/NoSuchTile", false, {}, "Custom : no section tile template Prefabs/Menus/NoSuchTile"},
        {"Stage", "Prefabs/Menus/NoSuchTile", false, {}, "Stage : no section tile template Prefabs/Menus/NoSuchTile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.prefab + (c.dropSecondAnchor ? " without anchor 1" : ""));
        h.clearLog();
        SceneObject* canvas = engine::ui::canvas("Canvas", 0);
        SceneObject* rowObject = engine::ui::rect(canvas, c.row, {0, 0}, {720, 720});
        // Four anchors make three numbered tiles and the final one, whose section index is 3.
        auto anchors = menulayout::buildTileAnchors(rowObject, 4);
        // The handle stays in the vector but no longer leads to an object, so the row has to step
        // over it. The captions then are 1, 3 and the final one: a number comes from the anchor's
        // position, not from a count of the tiles made.
        if (c.dropSecondAnchor) anchors[1].get()->destroyImmediate();
        std::vector<engine::Handle<Section>> tiles;
        if (std::string(c.row) == "Stage") {
            auto* row = rowObject->addComponent<Stage>();
            // The template path and the anchors must be set before the frame, because the row
            // builds its tiles during it.
            row->m_prefabSection = c.prefab;
            row->m_arrayAnchorSection = anchors;
            h.frame();
            tiles = row->m_list_section;
        } else {
            auto* row = rowObject->addComponent<Custom>();
            row->m_prefabSection = c.prefab;
            row->m_arrayAnchorSection = anchors;
            h.frame();
            // Both branches copy the row's list into one vector of handles, so the checks below
            // are written once for two unrelated classes.
            tiles = row->m_list_section;
        }
        std::vector<std::string> captions;
        for (const auto& t : tiles) captions.push_back(t.get()->m_textMain.get()->text());
        EXPECT_EQ(captions, c.captions);
        // Skipped when no template was found, since front and back need at least one tile.
        if (!tiles.empty()) {
            EXPECT_TRUE(tiles.back().get()->IsAllSection());
            // Holds for the row with a missing anchor too: three tiles are made there, but the
            // last one still has index 3.
            EXPECT_EQ(tiles.back().get()->GetSectionIndex(), 3);
            EXPECT_FALSE(tiles.front().get()->IsAllSection());
            EXPECT_EQ(tiles.front().get()->sceneObject()->parent(), anchors[0].get());
        }
        if (*c.error) {
            EXPECT_TRUE(h.logged(c.error));
        }
        for (const auto& line : h.logTexts()) {
            // Lets the expected message pass and rejects any other about a missing template. In
            // the rows with an empty error any such line fails, so a row can't complain and still
            // count as clean.
            if (line != c.error) {
                EXPECT_EQ(line.find("no section tile template"), std::string::npos) << line;
            }
        }
        // Takes the row and its tiles away with the canvas, so the next case starts without them.
        canvas->destroyImmediate();
        h.frame();
    }
}

}  // namespace
