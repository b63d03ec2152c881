// "Upgrade": the speed level bought with points, and the character screen it hosts (the grid,
// the shown character's details and model preview, buying, levelling up, selecting), the
// captions, the money counters and the menu bar.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "data/characters/CharacterDataManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/UpgradeControlMgr.h"
#include "game/menus/character/CharacterControlManager.h"
#include "game/menus/character/CharacterThumbnail.h"
#include "game/menus/character/layouts/CharacterCell.h"
#include "game/menus/layouts/UpgradeScene.h"
#include "game/runner/RunnerController.h"
#include "game/runner/layouts/RunnerModels.h"
#include "tests/game/menus/MenuTestSupport.h"
#include "tests/support/MenuBarButtons.h"

namespace {

using menutest::MenuFixture;

// Fixture for the screen. MenuFixture supplies the harness h, money and table, and SetUp adds the
// scene, its templates and the character data. A test sets its state through money and characters,
// calls openUpgrade, clicks objects by path, and then compares labels, records and files. The
// helpers that may fail return a bool, so that the test itself can stop with ASSERT_TRUE.
struct UpgradeScreen : MenuFixture {
    CharacterDataManager* characters = nullptr;

    void SetUp() override {
        MenuFixture::SetUp();
        registerCharacterTemplates(h.runtime().templates());
        registerRunnerModelTemplates(h.runtime().templates(), h.runtime().resources());
        h.runtime().scenes().registerScene("Upgrade", 6, buildUpgradeScene);
        characters = engine::SceneObject::create("CharacterDataManager")->addComponent<CharacterDataManager>();
        // The manager has to outlive scene loads: tests open the screen several times, leave it
        // for other scenes, and go on reading records through this same pointer.
        characters->sceneObject()->dontDestroyOnLoad();
    }
    // Runs two frames after the load, so that callers can read widgets straight away. Cases that
    // change a level or the balance first call it again, which makes the screen show the new
    // state.
    void openUpgrade() {
        h.runtime().scenes().loadScene("Upgrade");
        h.frame(2);
    }
    // Leaves a balance of exactly n, whatever was there before, by spending all of it and then
    // adding. Going from 1999 to 2000 spends 1999, which gives 0, and adds 2000. Adding alone
    // would carry the rest of one case into the next.
    void setPoints(int n) {
        money->UsePoint(money->point());
        money->AddPoint(n);
    }
    UpgradeControlMgr* upgrade() { return UpgradeControlMgr::Instance(); }
    CharacterControlManager* screen() { return CharacterControlManager::Instance(); }
    std::shared_ptr<CharacterData> character(int type) { return characters->GetCharacterDataByType(type); }
    // The type must have a record, because the record is dereferenced without a check. The result
    // is null when the record holds no thumbnail or one of another class.
    CharacterThumbnail* cell(int type) {
        return dynamic_cast<CharacterThumbnail*>(character(type)->thumbnail.get());
    }
    // Clicks the cell of a type as a player would. It returns false, without running a frame, when
    // there is no cell or the click does not land.
    bool tap(int type) {
        CharacterThumbnail* c = cell(type);
        if (!c || !h.click(c->sceneObject())) return false;
        h.frame();
        return true;
    }
    // Closes the top popup through its OK button. It returns false when no popup is open or the
    // top one is not a GameModelDialogOk, so a wrong kind of dialog stops the test. The two frames
    // come before any check that the popup list is empty.
    bool okDialog() {
        auto* top = topPopup();
        auto* ok = top ? top->getComponent<GameModelDialogOk>() : nullptr;
        if (!ok || !h.click(ok->btnOk.get()->sceneObject())) return false;
        h.frame(2);
        return true;
    }
    // Reads the saved character file whole. Binary mode keeps the bytes as they are, so two reads
    // can be compared for equality. A file that cannot be opened gives an empty string.
    std::string characterFile() {
        std::ifstream in(h.dataDir() / CharacterDataManager::kFileName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The types whose cells show the mark.
    std::vector<int> marked(bool select) {
        // Types are collected in list order, so an expected vector has to name them in that order
        // too.
        std::vector<int> out;
        for (const auto& data : characters->GetCharacterList()) {
            auto* c = dynamic_cast<CharacterThumbnail*>(data->thumbnail.get());
            if (!c) continue;
            // One loop serves both marks: true looks at the selection mark, false at the lock.
            auto* mark = (select ? c->m_goSelect : c->m_goLock).get();
            if (mark && mark->activeSelf()) out.push_back(std::stoi(data->character_type));
        }
        return out;
    }
    // A missing label yields a text that no expectation uses, so the comparison fails with a
    // readable message instead of a null dereference.
    std::string label(const engine::Handle<engine::Text>& t) { return t.get() ? t.get()->text() : "<none>"; }
};

// The cases follow one rule. A step from level L costs L * 2000 points, so 2000 at level 1 and
// 38000 at level 19. The speed is 5 * (1 + 0.1 * (L - 1)), so 5.5 at level 2 and 14.5 at level 20.
// The rows stand at the edges: one point short, the exact price, and the step that reaches the
// top.
TEST_F(UpgradeScreen, TheSpeedLevelIsBoughtWithPoints) {
    struct Case {
        const char* what;
        int level, points;
        const char* dialog;
        int levelAfter, pointsAfter;
        const char* levelText;
        const char* speedText;
        const char* needText;
        bool buttonOn;
    };
    const std::vector<Case> cases = {
        {"one point short", 1, 1999, "STR_NOT_ENOUGH_POINT", 1, 1999, "Speed Level 1", "speed : 5 m/s",
         "next upgrade need 2000 point", true},
        {"exactly the price", 1, 2000, "STR_UPGRADE_SUCCESS", 2, 0, "Speed Level 2", "speed : 5.5 m/s",
         "next upgrade need 4000 point", true},
        {"the last step", 19, 38000, "STR_UPGRADE_SUCCESS", 20, 0, "Speed Level 20", "speed : 14.5 m/s", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and balance are set before the scene opens, so the button's first state and the
        // texts already come from them.
        money->SetSpeedLevel(c.level);
        setPoints(c.points);
        openUpgrade();
        ASSERT_NE(upgrade(), nullptr);
        ASSERT_TRUE(h.click(find("Canvas/Speed/BtnUpgrade")));
        h.frame();
        EXPECT_EQ(dialogText(), table->GetString(c.dialog));
        EXPECT_EQ(money->speedLevel(), c.levelAfter);
        EXPECT_EQ(money->point(), c.pointsAfter);
        // The level has to reach the preferences as well as memory. The default of 0 matches no
        // case, so a key that was not written fails here.
        EXPECT_EQ(h.runtime().prefs().getInt(QVMoneyManager::kKeySpeedLevel, 0), c.levelAfter);
        EXPECT_EQ(label(upgrade()->textSpeedLevel), c.levelText);
        EXPECT_EQ(label(upgrade()->textNowSpeed), c.speedText);
        EXPECT_EQ(label(upgrade()->textNeedPoint), c.needText);
        // Too few points do not switch the button off: it stays on after the refusal at 1999, and
        // only level 20 disables it.
        EXPECT_EQ(upgrade()->btnUpgrade.get()->interactable(), c.buttonOn);
        // The dialog is closed before the next case, whose dialogText would otherwise have an old
        // popup to deal with.
        ASSERT_TRUE(okDialog());
        EXPECT_TRUE(popups().empty());
    }
}

TEST_F(UpgradeScreen, AtTheTopLevelTheButtonIsOffAndNothingIsSpent) {
    money->SetSpeedLevel(20);
    // More than the 38000 of the last step, so a refusal here can only come from the level and not
    // from the balance.
    setPoints(50000);
    openUpgrade();
    EXPECT_EQ(label(upgrade()->textSpeedLevel), "Speed Level 20");
    EXPECT_EQ(label(upgrade()->textNowSpeed), "speed : 14.5 m/s");
    EXPECT_EQ(label(upgrade()->textNeedPoint), "");
    EXPECT_FALSE(upgrade()->btnUpgrade.get()->interactable());
    // A call that does not come from the button spends nothing either.
    upgrade()->OnClick_Upgrade();
    h.frame();
    EXPECT_EQ(money->point(), 50000);
    EXPECT_EQ(money->speedLevel(), 20);
}

TEST_F(UpgradeScreen, TheSpeedTextHasTheShortestForm) {
    const std::vector<std::pair<float, const char*>> cases = {
        {5.0f, "speed : 5 m/s"}, {5.0f * 1.1f, "speed : 5.5 m/s"}, {5.0f * 1.9f, "speed : 9.5 m/s"},
        {5.0f * 2.8f, "speed : 14 m/s"}, {5.0f * 2.9f, "speed : 14.5 m/s"}};
    for (const auto& [speed, text] : cases) EXPECT_EQ(UpgradeControlMgr::SpeedText(speed), text) << speed;
    // The character screen keeps one decimal even for whole numbers, and rounds to it: 5.4 * 1.1
    // is 5.94 and shows as 5.9.
    EXPECT_EQ(CharacterControlManager::SpeedText(5.0f), "speed : 5.0 m/s");
    EXPECT_EQ(CharacterControlManager::SpeedText(5.0f * 2.9f), "speed : 14.5 m/s");
    EXPECT_EQ(CharacterControlManager::SpeedText(5.4f * 1.1f), "speed : 5.9 m/s");
}

TEST_F(UpgradeScreen, TheGridShowsEveryCharacterWithTheSelectedOneInDetail) {
    openUpgrade();
    ASSERT_NE(screen(), nullptr);
    const auto& list = characters->GetCharacterList();
    // A fatal check, because the loop uses the same index for the anchors, and the expected lock
    // list below is written for 17 types.
    ASSERT_EQ(list.size(), 17u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        auto* c = dynamic_cast<CharacterThumbnail*>(list[i]->thumbnail.get());
        ASSERT_NE(c, nullptr);
        // In list order, one to an anchor.
        EXPECT_EQ(c->sceneObject()->parent(), screen()->m_arrayThumbnailAnchor[i].get());
        EXPECT_NE(c->m_thumbnail.get()->sprite, nullptr);
    }
    // On fresh data type 0 is the one selected and the one owned, so the locks cover types 1 to
    // 16.
    EXPECT_EQ(marked(true), std::vector<int>{0});
    std::vector<int> locked;
    for (int t = 1; t < 17; ++t) locked.push_back(t);
    EXPECT_EQ(marked(false), locked);

    // The first character: level 1, base speed 5.
    EXPECT_EQ(screen()->m_SelectData, character(0));
    // Two roles that coincide on opening: m_SelectData is the character shown in the details,
    // m_SelectCharacterData the one in use. Tapping a locked cell moves the first and leaves the
    // second. The data manager keeps its own reference to the one in use, which must agree.
    EXPECT_EQ(screen()->m_SelectCharacterData, character(0));
    EXPECT_EQ(characters->m_SelectCharacterData, character(0));
    EXPECT_EQ(label(screen()->m_textSelectCharacter), table->GetString("STR_SELECT_CHARACTER"));
    EXPECT_EQ(label(screen()->m_textSpeedLevel), "LV 1");
    EXPECT_EQ(label(screen()->m_textNowSpeed), "speed : 5.0 m/s");
    EXPECT_EQ(label(screen()->m_textNeedPoint), "2000");
    EXPECT_TRUE(screen()->m_goButtonLevelUp.get()->activeSelf());
    // The two buttons exclude each other: an owned character offers the level up, a locked one the
    // purchase.
    EXPECT_FALSE(screen()->m_goButtonBuy.get()->activeSelf());
    EXPECT_TRUE(screen()->m_buttonLevelUp.get()->interactable());
    EXPECT_EQ(screen()->m_imageCharacterDesc.get()->sprite, character(0)->characterSprite);
}

TEST_F(UpgradeScreen, EveryCellLiesInsideThePanelClearOfTheDetails) {
    openUpgrade();
    // The lambda returns a value, so the fatal ASSERT_NE, which needs a void function, cannot be
    // used in it. The path is reported by EXPECT_NE instead, and the default rectangle lets the
    // test run on.
    auto rectOf = [&](const char* path) {
        engine::SceneObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? h.runtime().ui().screenRectOf(o) : engine::Rect{};
    };
    // Edges may touch: a cell that ends exactly on the panel's border still counts as inside.
    auto inside = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    };
    // Strict comparisons, so rectangles that share just an edge do not overlap. A cell ending at x
    // = 100 is clear of a button starting at 100.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const engine::Rect panel = rectOf("Canvas/Character");
    const char* details[] = {"Canvas/Character/Picture", "Canvas/Character/LevelUp/Button",
                             "Canvas/Character/Buy/Button", "Canvas/Prev"};
    const auto& list = characters->GetCharacterList();
    ASSERT_EQ(list.size(), 17u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        auto* c = dynamic_cast<CharacterThumbnail*>(list[i]->thumbnail.get());
        ASSERT_NE(c, nullptr);
        const engine::Rect cellRect = h.runtime().ui().screenRectOf(c->sceneObject());
        EXPECT_TRUE(inside(cellRect, panel)) << "bottom " << cellRect.y + cellRect.h << ", panel's " << panel.y + panel.h;
        // Each cell is held against every detail, so a change of the grid's spacing or of a
        // button's place shows up with the cell's index and the object's path.
        for (const char* d : details) EXPECT_FALSE(overlap(cellRect, rectOf(d))) << d;
    }
}

TEST_F(UpgradeScreen, TheModelPreviewStandsAtThePictureFacingTheCamera) {
    openUpgrade();
    engine::SceneObject* model = screen()->m_nowModel.get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->activeInHierarchy());
    auto* runner = model->getComponent<RunnerController>();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(runner->m_isDisplayUI);
    // The expected place is derived from the picture's world position, so the picture can move in
    // the layout without a change here. The model's origin lies 0.2 to the left of that point and
    // 0.8 below it.
    const glm::vec3 picture =
        screen()->m_imageCharacterDesc.get()->sceneObject()->getComponent<engine::RectTransform>()->worldPosition();
    const glm::vec3 at = model->worldPosition();
    EXPECT_NEAR(at.x, picture.x - 0.2f, 1e-4f);
    EXPECT_NEAR(at.y, picture.y - 0.8f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    // On the canvas plane, which the preview camera faces from behind.
    EXPECT_NEAR(picture.z, 0.0f, 1e-4f);
    // The 3x3 part drops the translation and leaves the model's own z axis in world space. Scale
    // stays in it, so a value near -1 needs both the half turn and a scale of 1 along that axis.
    const glm::vec3 forward = glm::mat3(model->worldMatrix()) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    // Every part of the model is on the preview layer, which only the preview camera draws.
    std::vector<engine::SceneObject*> open{model};
    // Walks the whole hierarchy with an explicit stack. A child left on another layer would be
    // missed by the preview camera, whose mask holds the preview layer alone.
    while (!open.empty()) {
        engine::SceneObject* o = open.back();
        open.pop_back();
        EXPECT_EQ(o->layer(), CharacterControlManager::kPreviewLayer) << o->path();
        for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
    }
    auto* camera = find("PreviewCamera")->getComponent<engine::Camera>();
    // The camera has to draw after this very canvas, since the model stands in the canvas plane
    // and would otherwise be covered by the panel.
    EXPECT_TRUE(camera->drawsAfterCanvas());
    EXPECT_EQ(camera->afterCanvas(), find("Canvas")->getComponent<engine::Canvas>());
    EXPECT_EQ(camera->cullingMask, engine::Camera::layerBit(CharacterControlManager::kPreviewLayer));
    // The model stays on screen: its feet and head project inside the picture's column.
    const auto& out = h.runtime().backend().renderer();
    auto feet = camera->worldToScreen(at, out.outputWidth(), out.outputHeight());
    // The projection returns an optional, so it has to be checked before its value is read below.
    ASSERT_TRUE(feet.has_value());
    const auto rect = h.runtime().ui().screenRectOf(screen()->m_imageCharacterDesc.get()->sceneObject());
    EXPECT_GT(feet->x, rect.x);
    EXPECT_LT(feet->x, rect.x + rect.w);
}

TEST_F(UpgradeScreen, ALockedCharacterIsShownWithItsPriceAndBoughtWithExactlyThatMany) {
    openUpgrade();
    engine::SceneObject* firstModel = screen()->m_nowModel.get();
    auto fogaman = character(1);
    // Pins the price that the balances of 49 and 50 are built around.
    ASSERT_EQ(fogaman->buypoint, 50);
    setPoints(49);
    ASSERT_TRUE(tap(1));
    EXPECT_EQ(screen()->m_SelectData, fogaman);
    // Looking at a locked character does not select it: the details change, while the character in
    // use and its mark stay with type 0.
    EXPECT_EQ(screen()->m_SelectCharacterData, character(0));
    EXPECT_EQ(marked(true), std::vector<int>{0});
    EXPECT_FALSE(screen()->m_goButtonLevelUp.get()->activeSelf());
    EXPECT_TRUE(screen()->m_goButtonBuy.get()->activeSelf());
    EXPECT_EQ(label(screen()->m_textBuy), "50");
    EXPECT_EQ(label(screen()->m_textNowSpeed), "speed : 5.1 m/s");
    // Its own model, the first one hidden and kept.
    ASSERT_NE(screen()->m_nowModel.get(), nullptr);
    EXPECT_NE(screen()->m_nowModel.get(), firstModel);
    // The earlier model is deactivated and not destroyed, which is why the pointer taken before
    // the tap can still be read.
    EXPECT_FALSE(firstModel->activeSelf());

    // One point short: nothing changes.
    ASSERT_TRUE(h.click(find("Canvas/Character/Buy/Button")));
    h.frame();
    EXPECT_EQ(dialogText(), table->GetString("STR_NOT_ENOUGH_POINT"));
    ASSERT_TRUE(okDialog());
    EXPECT_FALSE(fogaman->buy);
    EXPECT_EQ(money->point(), 49);

    // The balance changes while the screen is open and the same button is pressed again, so the
    // purchase has to check the current points and not those at opening.
    setPoints(50);
    ASSERT_TRUE(h.click(find("Canvas/Character/Buy/Button")));
    h.frame();
    EXPECT_EQ(dialogText(), table->GetString("STR_NOTICE_BUY_SUCCESS"));
    EXPECT_EQ(money->point(), 0);
    EXPECT_TRUE(fogaman->buy);
    // Buying also selects: the mark leaves type 0, the lock goes, and the level-up button takes
    // the place of the buy button.
    EXPECT_TRUE(fogaman->select);
    EXPECT_FALSE(character(0)->select);
    EXPECT_EQ(marked(true), std::vector<int>{1});
    EXPECT_FALSE(cell(1)->m_goLock.get()->activeSelf());
    EXPECT_TRUE(screen()->m_goButtonLevelUp.get()->activeSelf());
    EXPECT_FALSE(screen()->m_goButtonBuy.get()->activeSelf());
    EXPECT_EQ(characters->m_SelectCharacterData, fogaman);
    // The purchase is saved at once; the selection that follows it waits for the next save.
    const std::string file = characterFile();
    EXPECT_NE(file.find(R"(type="1" select="False" buy="True")"), std::string::npos) << file;
    // The order in the purchase matters here. The file is written before the selection moves, so
    // it still names type 0 as selected while memory already has type 1.
    EXPECT_NE(file.find(R"(type="0" select="True" buy="True")"), std::string::npos) << file;
    ASSERT_TRUE(okDialog());
    EXPECT_TRUE(popups().empty());
}

TEST_F(UpgradeScreen, ASelectMovesTheMarkInMemoryOnly) {
    // Owned, as a purchase in an earlier visit leaves it.
    character(4)->buy = true;
    // Writes a baseline first. The later comparison with it then proves that the tap did not touch
    // the file, and not merely that no file exists.
    ASSERT_TRUE(characters->SaveCharacterData());
    const std::string before = characterFile();
    openUpgrade();
    engine::SceneObject* firstModel = screen()->m_nowModel.get();

    ASSERT_TRUE(tap(4));
    EXPECT_EQ(marked(true), std::vector<int>{4});
    EXPECT_TRUE(character(4)->select);
    EXPECT_FALSE(character(0)->select);
    EXPECT_EQ(screen()->m_SelectData, character(4));
    EXPECT_EQ(screen()->m_SelectCharacterData, character(4));
    EXPECT_EQ(characters->m_SelectCharacterData, character(4));
    EXPECT_EQ(label(screen()->m_textNowSpeed), "speed : 5.4 m/s");
    EXPECT_TRUE(popups().empty());
    engine::SceneObject* knightModel = screen()->m_nowModel.get();
    EXPECT_NE(knightModel, firstModel);
    // The file waits for the next save.
    EXPECT_EQ(characterFile(), before);

    // The selected one again: nothing changes.
    ASSERT_TRUE(tap(4));
    // The same pointer shows that a second tap on the selected cell builds no new model.
    EXPECT_EQ(screen()->m_nowModel.get(), knightModel);
    EXPECT_EQ(marked(true), std::vector<int>{4});

    // Back to the first: its model is made once per visit.
    ASSERT_TRUE(tap(0));
    EXPECT_EQ(screen()->m_nowModel.get(), firstModel);
    EXPECT_TRUE(firstModel->activeSelf());
    EXPECT_FALSE(knightModel->activeSelf());
    // Four visits to a character, counting the opening, leave two models, for types 0 and 4. Each
    // is found again in the dictionary instead of being rebuilt.
    EXPECT_EQ(screen()->m_dicCharacterModel.size(), 2u);
}

// Character levels follow the same price and speed steps as the speed level, but the level belongs
// to the character's record and starts from that character's base speed, 5 for type 0. The texts
// differ too: the price is a bare number and the speed keeps its decimal.
TEST_F(UpgradeScreen, ACharacterLevelIsBoughtWithPoints) {
    struct Case {
        const char* what;
        int level, points;
        const char* dialog;
        int levelAfter, pointsAfter;
        const char* levelText;
        const char* speedText;
        const char* needText;
        bool buttonOn;
    };
    const std::vector<Case> cases = {
        {"one point short", 1, 1999, "STR_NOT_ENOUGH_POINT", 1, 1999, "LV 1", "speed : 5.0 m/s", "2000", true},
        {"exactly the price", 1, 2000, "STR_UPGRADE_SUCCESS", 2, 0, "LV 2", "speed : 5.5 m/s", "4000", true},
        {"the last step", 19, 38000, "STR_UPGRADE_SUCCESS", 20, 0, "LV 20", "speed : 14.5 m/s", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level is put straight into the record, so opening the screen has to read it from
        // there. The points spent are the shared balance, not one per character.
        character(0)->level = c.level;
        setPoints(c.points);
        openUpgrade();
        ASSERT_TRUE(h.click(find("Canvas/Character/LevelUp/Button")));
        h.frame();
        EXPECT_EQ(dialogText(), table->GetString(c.dialog));
        EXPECT_EQ(character(0)->level, c.levelAfter);
        EXPECT_EQ(money->point(), c.pointsAfter);
        EXPECT_EQ(label(screen()->m_textSpeedLevel), c.levelText);
        EXPECT_EQ(label(screen()->m_textNowSpeed), c.speedText);
        EXPECT_EQ(label(screen()->m_textNeedPoint), c.needText);
        EXPECT_EQ(screen()->m_buttonLevelUp.get()->interactable(), c.buttonOn);
        // A refused purchase changes no level, so the file is examined only after the two that
        // succeed.
        if (c.levelAfter != c.level) {
            // The match relies on the order of the attributes in the file. The closing quote
            // belongs to it: without it, level 2 would also be found in a record at level 20.
            EXPECT_NE(characterFile().find(R"(type="0" select="True" buy="True" buypoint="0" level=")" +
                                           std::to_string(c.levelAfter) + "\""),
                      std::string::npos);
        }
        ASSERT_TRUE(okDialog());
    }
}

TEST_F(UpgradeScreen, ALevelTwentyCharacterShowsNoPriceAndADisabledButton) {
    character(0)->level = 20;
    setPoints(100000);
    openUpgrade();
    EXPECT_EQ(label(screen()->m_textSpeedLevel), "LV 20");
    EXPECT_EQ(label(screen()->m_textNowSpeed), CharacterControlManager::SpeedText(5.0f * 2.9f));
    EXPECT_EQ(label(screen()->m_textNeedPoint), "");
    EXPECT_FALSE(screen()->m_buttonLevelUp.get()->interactable());
    // Calls the handler directly, past the disabled button, so the level limit has to hold in the
    // handler as well. With 100000 points the balance cannot be what stops it.
    screen()->OnClickLevelUp();
    h.frame();
    EXPECT_EQ(character(0)->level, 20);
    EXPECT_EQ(money->point(), 100000);
}

TEST_F(UpgradeScreen, TheTestHandlersResetMedalsAndAddPoints) {
    money->AddMedal(7);
    setPoints(5);
    openUpgrade();
    screen()->OnClickResetMedal();
    screen()->OnClickAddPoint();
    EXPECT_EQ(money->medal(), 0);
    // The handler adds to the balance and does not replace it: 5 + 10000 gives 10005. The 7 medals
    // added above give the reset something to clear.
    EXPECT_EQ(money->point(), 10005);
}

TEST_F(UpgradeScreen, CaptionsCountersBackButtonAndMenuBar) {
    loadSounds();
    openUpgrade();
    EXPECT_EQ(SceneControlManager::Instance()->m_nowScene, GAME_SCENE::upgrade);
    struct Caption {
        const char* path;
        const char* key;
    };
    const Caption captions[] = {
        {"Canvas/Title", "BTN_UPGRADE"},
        {"Canvas/Desc", "STR_GET_POINT"},
        {"Canvas/Prev", "BTN_PREV"},
        {"Canvas/Speed/BtnUpgrade", "BTN_UPGRADE"},
        {"Canvas/Character/LevelUp/Button", "STR_LEVEL_UP"},
        {"Canvas/Character/Buy/Button", "STR_BUY"},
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
    // The options button opens a popup over the screen, so the active scene stays the same and the
    // sound differs from that of a scene change.
    cases.push_back({"Canvas/TopBar/Option", "Upgrade", {"btn_popup"}});
    cases.push_back({"Canvas/Prev", "StageSection", {"btn_change"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The previous case may have left for another scene or opened a popup, so each one starts
        // from a newly loaded screen.
        openUpgrade();
        // The result is dropped on purpose: this call uses up the sounds of the opening, and the
        // next one returns only what the click caused.
        playedSince();
        const std::size_t before = loads(c.scene);
        ASSERT_TRUE(h.click(find(c.button)));
        h.frame();
        EXPECT_EQ(activeScene(), c.scene);
        auto sounds = playedSince();
        // The lobby music comes from the screen that opens, not from the button, so it is taken
        // out before the comparison.
        std::erase(sounds, "bgm_lobby (loop)");
        EXPECT_EQ(sounds, c.sounds);
        h.frame();
        // Counting loads catches what the active scene alone would hide. A move to another scene
        // must load it exactly once, and a click that ends on this screen must not reload it. The
        // extra frame gives a late second load time to appear.
        EXPECT_EQ(loads(c.scene), before + (std::string(c.scene) == "Upgrade" ? 0 : 1));
    }
}

TEST_F(UpgradeScreen, TheStageScreenLeadsHere) {
    openScreen();
    ASSERT_TRUE(h.click(find("Canvas/MenuBar/Upgrade")));
    h.frame(2);
    EXPECT_EQ(activeScene(), "Upgrade");
    EXPECT_NE(CharacterControlManager::Instance(), nullptr);
    // Leaving the scene leaves no screen for a cell to reach.
    ASSERT_TRUE(h.click(find("Canvas/Prev")));
    h.frame(2);
    EXPECT_EQ(activeScene(), "StageSection");
    // Both instances end with their scene, unlike the character data, which the fixture keeps
    // across loads. Code that runs on other screens therefore has to expect null here.
    EXPECT_EQ(CharacterControlManager::Instance(), nullptr);
    EXPECT_EQ(UpgradeControlMgr::Instance(), nullptr);
}

}  // namespace
