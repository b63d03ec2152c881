// The character cell: what SetInfo shows for a record, the marks on their own, and where a tap
// goes (the character screen while it is open, nowhere once its scene is gone).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/characters/CharacterDataManager.h"
#include "data/characters/Tbl_Character.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Images.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/character/CharacterControlManager.h"
#include "game/menus/character/CharacterThumbnail.h"
#include "game/menus/character/layouts/CharacterCell.h"

namespace {

using engine::SceneObject;

struct CharacterCellTest : ::testing::Test {
    engine::testing::Harness h{[] {
        engine::testing::HarnessOptions o;
        o.resources = LEXI_RESOURCES;
        return o;
    }()};
    SceneObject* canvas = nullptr;

    void SetUp() override {
        registerCharacterTemplates(h.runtime().templates());
        canvas = engine::ui::canvas("Canvas", 0);
    }

    CharacterThumbnail* makeCell(SceneObject* parent = nullptr) {
        SceneObject* copy = h.runtime().templates().instantiate(kCharacterThumbnailPath, parent ? parent : canvas);
        return copy ? copy->getComponent<CharacterThumbnail>() : nullptr;
    }

    static std::shared_ptr<CharacterData> record(bool select, bool buy, bool withSprite = true) {
        auto data = std::make_shared<CharacterData>();
        data->uipath = "knight";
        data->modelpath = "knight";
        data->select = select;
        data->buy = buy;
        if (withSprite) data->characterSprite = engine::Images::shared().sprite("Sprites/Characters/knight");
        return data;
    }
};

TEST_F(CharacterCellTest, SetInfoShowsTheSpriteAndTheMarksOfTheRecord) {
    struct Case {
        const char* what;
        bool select, buy;
        bool selectShown, lockShown;
    };
    const std::vector<Case> cases = {
        {"selected and owned", true, true, true, false},
        {"owned, not selected", false, true, false, false},
        {"not owned", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterThumbnail* cell = makeCell();
        ASSERT_NE(cell, nullptr);
        h.frame();
        auto data = record(c.select, c.buy);
        ASSERT_NE(data->characterSprite, nullptr);
        cell->SetInfo(data);
        EXPECT_EQ(cell->characterData(), data);
        EXPECT_EQ(cell->m_goSelect.get()->activeSelf(), c.selectShown);
        EXPECT_EQ(cell->m_goLock.get()->activeSelf(), c.lockShown);
        EXPECT_EQ(cell->m_thumbnail.get()->sprite, data->characterSprite);
        // The picture is the image of the cell's own object.
        EXPECT_EQ(cell->m_thumbnail.get()->sceneObject(), cell->sceneObject());
    }
}

TEST_F(CharacterCellTest, InfoSetBeforeTheFirstFrameStillReachesThePicture) {
    CharacterThumbnail* cell = makeCell();
    auto data = record(false, true);
    cell->SetInfo(data);
    h.frame();
    EXPECT_EQ(cell->m_thumbnail.get()->sprite, data->characterSprite);
}

TEST_F(CharacterCellTest, AMissingSpriteIsLoggedAndShowsNone) {
    CharacterThumbnail* cell = makeCell();
    h.frame();
    cell->SetInfo(record(false, false, false));
    EXPECT_TRUE(h.logged("knight sprite is null"));
    EXPECT_EQ(cell->m_thumbnail.get()->sprite, nullptr);
    EXPECT_TRUE(cell->m_goLock.get()->activeSelf());
}

TEST_F(CharacterCellTest, TheMarksSwitchOnTheirOwn) {
    CharacterThumbnail* cell = makeCell();
    h.frame();
    cell->SetInfo(record(true, false));
    cell->ApplySelect(false);
    cell->ApplyLock(false);
    EXPECT_FALSE(cell->m_goSelect.get()->activeSelf());
    EXPECT_FALSE(cell->m_goLock.get()->activeSelf());
    cell->ApplySelect(true);
    cell->ApplyLock(true);
    EXPECT_TRUE(cell->m_goSelect.get()->activeSelf());
    EXPECT_TRUE(cell->m_goLock.get()->activeSelf());
    // The marks change the view only, never the record.
    EXPECT_TRUE(cell->characterData()->select);
    EXPECT_FALSE(cell->characterData()->buy);
}

TEST_F(CharacterCellTest, ATapReachesTheOpenCharacterScreenAndNothingOnceItIsGone) {
    // The shipped characters, the second one owned: a tap that reaches a screen selects it.
    auto* characters = SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
    ASSERT_GE(characters->GetCharacterList().size(), 2u);
    const auto first = characters->GetCharacterList()[0];
    const auto owned = characters->GetCharacterList()[1];
    owned->buy = true;
    owned->select = false;
    // A screen without a grid of its own: the taps of the cells are all it sees.
    SceneObject* screenObject = SceneObject::create("CharacterControlManager");
    auto* screen = screenObject->addComponent<CharacterControlManager>();
    ASSERT_EQ(CharacterControlManager::Instance(), screen);
    CharacterThumbnail* locked = makeCell();
    CharacterThumbnail* ownedCell = makeCell();
    ownedCell->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition = {200, 0};
    h.frame();
    auto lockedData = record(false, false);
    locked->SetInfo(lockedData);
    ownedCell->SetInfo(owned);
    owned->thumbnail = ownedCell;
    h.frame();

    // A character not owned is shown with its buy button and does not become the selection.
    ASSERT_TRUE(h.click(locked->sceneObject()));
    h.frame();
    EXPECT_EQ(screen->m_SelectData, lockedData);
    EXPECT_EQ(screen->m_SelectCharacterData, nullptr);
    EXPECT_FALSE(lockedData->select);

    // A tap on the lock mark is a tap on the cell: the mark takes no pointer.
    screen->m_SelectData = nullptr;
    ASSERT_TRUE(h.click(locked->m_goLock.get()->find("Icon")));
    h.frame();
    EXPECT_EQ(screen->m_SelectData, lockedData);

    // An owned character becomes the selection.
    ASSERT_TRUE(h.click(ownedCell->sceneObject()));
    h.frame();
    EXPECT_TRUE(owned->select);
    EXPECT_EQ(characters->m_SelectCharacterData, owned);
    EXPECT_TRUE(ownedCell->m_goSelect.get()->activeSelf());

    // Back to the first, then the screen goes: the same tap changes nothing.
    owned->select = false;
    ownedCell->ApplySelect(false);
    first->select = true;
    characters->m_SelectCharacterData = first;
    screenObject->destroyImmediate();
    h.frame();
    EXPECT_EQ(CharacterControlManager::Instance(), nullptr);
    ASSERT_TRUE(h.click(ownedCell->sceneObject()));
    h.frame();
    EXPECT_FALSE(owned->select);
    EXPECT_TRUE(first->select);
    EXPECT_EQ(characters->m_SelectCharacterData, first);
    EXPECT_FALSE(ownedCell->m_goSelect.get()->activeSelf());
}

TEST_F(CharacterCellTest, ACellWithoutARecordTakesTheTapQuietly) {
    auto* screen = SceneObject::create("CharacterControlManager")->addComponent<CharacterControlManager>();
    CharacterThumbnail* cell = makeCell();
    h.frame();
    ASSERT_TRUE(h.click(cell->sceneObject()));
    h.frame();
    EXPECT_EQ(screen->m_SelectData, nullptr);
}

}  // namespace

// The grid both character screens fill: one cell a character under its anchor, the rest of a
// longer list left out and said so, and a template that gives no cell logged once, not per cell.
TEST_F(CharacterCellTest, TheGridFillsItsAnchorsAndAWrongTemplateIsLoggedOnce) {
    struct Case {
        const char* name;
        const char* cellTemplate;
        std::size_t characters, anchors;
        std::size_t cells;
        std::size_t templateErrors, anchorWarnings;
    } cases[] = {
        {"as many anchors as characters", kCharacterThumbnailPath, 3, 3, 3, 0, 0},
        {"fewer anchors", kCharacterThumbnailPath, 4, 2, 2, 0, 1},
        {"a template that is not there", "Prefabs/Menus/NoSuchCell", 3, 3, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<CharacterData>> list;
        for (std::size_t i = 0; i < c.characters; ++i) list.push_back(record(i == 0, true));
        std::vector<engine::Handle<SceneObject>> anchors;
        for (std::size_t i = 0; i < c.anchors; ++i) anchors.emplace_back(engine::ui::rect(canvas, "Anchor", {0, 0}, {110, 110}));
        const std::size_t errorsBefore = h.countLoggedContaining("no cell template");
        const std::size_t warningsBefore = h.countLoggedContaining("characters, ");
        std::vector<std::shared_ptr<CharacterData>> made;
        placeCharacterThumbnails(list, anchors, c.cellTemplate, "grid", [&](CharacterThumbnail& cell, const auto& data) {
            EXPECT_EQ(cell.characterData(), data);
            EXPECT_EQ(data->thumbnail.get(), &cell);
            made.push_back(data);
        });
        EXPECT_EQ(made.size(), c.cells);
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i], list[i]);
            EXPECT_EQ(anchors[i].get()->childCount(), 1u);
        }
        EXPECT_EQ(h.countLoggedContaining("no cell template") - errorsBefore, c.templateErrors);
        EXPECT_EQ(h.countLoggedContaining("characters, ") - warningsBefore, c.anchorWarnings);
        for (auto& anchor : anchors) anchor.get()->destroyImmediate();
    }
}
