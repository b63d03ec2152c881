/*
 * Builds the stage screen and registers the templates it relies on: the section tile, the stage
 * button and the stage selection popup. The scene builder creates the controller and the shared
 * UISystemButton first, because the helpers that follow store widgets in them and bind clicks to
 * them. Tiles and stage buttons are not created here; Stage and the popup are given template paths
 * instead, which must match the registered ones.
 */
#include "game/menus/layouts/StageSectionScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/popups/WindowManager.h"
#include "framework/ui/Palette.h"
#include "game/menus/FreeMedalTimer.h"
#include "game/menus/GameModelSelectStage.h"
#include "game/menus/MarathonMgr.h"
#include "game/menus/Stage.h"
#include "game/menus/StageButton.h"
#include "game/menus/StageControlMgr.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/layouts/MenuBar.h"
#include "game/menus/layouts/SectionTile.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

// These paths are the keys the templates are registered under. The popup also stores kStageButton,
// so registration and use share one constant.
constexpr const char* kSelectStagePopup = "Prefabs/Popup/Popup SelectStage";
constexpr const char* kStageButton = "Prefabs/Menus/StageButton";

using menulayout::bind;
using menulayout::iconButton;
using menulayout::kBarPanel;
using menulayout::kInk;
using menulayout::labelOf;

void buildTopBar(SceneObject* canvas, StageControlMgr* screen, UISystemButton* menu) {
    // Anchored to the top centre of the canvas: with a height of 120, a y of -60 puts the bar's
    // upper edge on the screen's edge.
    SceneObject* top = ui::rect(canvas, "TopBar", {0, -60}, {720, 120}, {0.5f, 1.0f});
    menulayout::buildMoneyCounters(top);

    // The free-medal label under the medal counter, shown while the timer runs.
    SceneObject* freeLabelHolder = ui::rect(top, "FreeMedal", {-240, -46}, {200, 38});
    SceneObject* free = ui::stretched(freeLabelHolder, "Frame");
    ui::image(free, {}, Color{0.17f, 0.18f, 0.26f, 0.72f});
    SceneObject* clock = ui::rect(free, "Icon", {-80, 0}, {28, 28});
    ui::image(clock, "Sprites/Icons/clock")->raycastTarget = false;
    SceneObject* freeLabel = ui::rect(free, "Label", {-8, 0}, {104, 34});
    auto* freeText = ui::text(freeLabel, "", 22, Color::white(), engine::TextAlign::MiddleLeft);
    screen->m_extraCaptions.emplace_back(freeText, "STR_FREE_MEDAL");
    // This rect starts at x 20 while the label's ends at 44. The label is left-aligned and the
    // time right-aligned, which keeps short texts apart; a longer translation could run into the
    // time.
    SceneObject* timerObject = ui::rect(free, "Timer", {60, 0}, {80, 30});
    // The timer sits on the holder and not on the frame it shows and hides. On the frame it would
    // be switched off along with it and could not bring it back.
    auto* timer = freeLabelHolder->addComponent<FreeMedalTimer>();
    timer->m_textTimer = ui::text(timerObject, "", 24, Color::rgba8(255, 210, 63), engine::TextAlign::MiddleRight);
    timer->m_goShownWhileRunning = free;

    auto* board = iconButton(top, "Ranking", {190, 8}, 84, "Sprites/UI/button_square_yellow_normal", "Sprites/Icons/trophy");
    // Ranking goes to this screen's controller, whereas the option button below goes to the
    // UISystemButton on the canvas.
    bind(board, screen, &StageControlMgr::OnViewBoardClicked);
    auto* option = iconButton(top, "Option", {296, 8}, 84, "Sprites/UI/button_square_blue_normal", "Sprites/Icons/option");
    bind(option, menu, &UISystemButton::OnOptionButtonClicked);
}

void buildStageRow(SceneObject* canvas, StageControlMgr* screen) {
    SceneObject* title = ui::rect(canvas, "Title", {0, 478}, {560, 112});
    // The scale also shrinks the label inside. It brings the bar's height from 112 to about 92, so
    // its lower edge is at 432, just above the stage button's top at 427. Unscaled, it would reach
    // down to 422 and overlap.
    title->transform().localScale = {0.82f, 0.82f, 1.0f};
    ui::image(title, "Sprites/UI/title_bar_blue");
    SceneObject* titleLabel = ui::rect(title, "Text", {0, 6}, {440, 80});
    screen->textTitle = ui::text(titleLabel, "", 44, Color::white());

    auto* stage = ui::button(canvas, "StageButton", {0, 382}, {260, 90}, "Sprites/UI/button_yellow_normal", "", 40, kInk);
    screen->textStage = labelOf(stage);
    bind(stage, screen, &StageControlMgr::OnStageClicked);
    auto* prev = ui::button(canvas, "PrevStage", {-250, 382}, {88, 88}, "Sprites/UI/arrow_left", "");
    auto* next = ui::button(canvas, "NextStage", {250, 382}, {88, 88}, "Sprites/UI/arrow_right", "");
    bind(prev, screen, &StageControlMgr::OnPrevStageClicked);
    bind(next, screen, &StageControlMgr::OnNextStageClicked);
    // The controller gets the whole arrow objects, not their Button components, so it can act on
    // graphic and click area together.
    screen->m_btnPrevStage = prev->sceneObject();
    screen->m_btnNextStage = next->sceneObject();
}

// Prepares the tile area without making a tile: Stage receives the template path and the anchors
// for the tiles. The caller must store the returned Stage in the controller.
Stage* buildTiles(SceneObject* canvas) {
    SceneObject* row = ui::rect(canvas, "Stage", {0, -10}, {720, 720});
    auto* stage = row->addComponent<Stage>();
    stage->m_prefabSection = kSectionTilePath;
    // Eight word sections and the final one, three to a row.
    stage->m_arrayAnchorSection = menulayout::buildTileAnchors(row);
    return stage;
}

void buildMarathon(SceneObject* canvas) {
    SceneObject* bar = ui::rect(canvas, "Marathon", {0, -446}, {680, 84});
    ui::image(bar, {}, kBarPanel);
    // The 540-wide track runs from x -270 to 270, and the two icons stand on those ends. A new
    // width means moving both icons, and the runner, which begins on the start icon.
    SceneObject* track = ui::rect(bar, "Track", {0, -14}, {540, 14});
    ui::image(track, {}, palette::kCreamDark);
    SceneObject* start = ui::rect(bar, "Start", {-270, -14}, {40, 40});
    ui::image(start, "Sprites/Icons/home")->raycastTarget = false;
    SceneObject* end = ui::rect(bar, "End", {270, -14}, {40, 40});
    ui::image(end, "Sprites/Icons/trophy")->raycastTarget = false;
    SceneObject* runner = ui::rect(bar, "Runner", {-270, -14}, {60, 60});
    ui::image(runner, "Sprites/Characters/knight")->raycastTarget = false;
    SceneObject* caption = ui::rect(bar, "Distance", {0, 24}, {600, 32});
    auto* marathon = bar->addComponent<MarathonMgr>();
    marathon->m_rtStart = start->getComponent<engine::RectTransform>();
    marathon->m_rtEnd = end->getComponent<engine::RectTransform>();
    marathon->m_swordMan = runner;
    marathon->m_textDistance = ui::text(caption, "", 24, kInk);
}

void buildMenuBar(SceneObject* canvas, StageControlMgr* screen, UISystemButton* menu) {
    using namespace menulayout;
    // The list order fixes the indexes used below: labels[1] and buttons[1] belong to kMenuShop
    // because it is second. Reordering or inserting an entry means renumbering both blocks. The
    // menulayout:: prefix is needed because the local function of the same name hides the helper,
    // despite the using directive.
    MenuBarParts bar = menulayout::buildMenuBar(
        canvas, {kMenuCustom, kMenuShop, kMenuUpgrade, kMenuSticker, kMenuQuest, kMenuBattle});
    screen->textCustom = bar.labels[0];
    screen->textShop = bar.labels[1];
    screen->textUpgrade = bar.labels[2];
    // These three labels have no field of their own in the controller, so they are listed with the
    // key of their menu entry.
    screen->m_extraCaptions.emplace_back(bar.labels[3], kMenuSticker.key);
    screen->m_extraCaptions.emplace_back(bar.labels[4], kMenuQuest.key);
    screen->m_extraCaptions.emplace_back(bar.labels[5], kMenuBattle.key);
    bind(bar.buttons[0], screen, &StageControlMgr::OnCustomButtonClicked);
    bind(bar.buttons[1], screen, &StageControlMgr::OnShopButtonClicked);
    bind(bar.buttons[2], screen, &StageControlMgr::OnUpgradeButtonClicked);
    bind(bar.buttons[3], screen, &StageControlMgr::OnStickerButtonClicked);
    bind(bar.buttons[4], screen, &StageControlMgr::OnQuestClicked);
    // Battle is the one entry here that is handled by the shared UISystemButton instead of the
    // stage controller.
    bind(bar.buttons[5], menu, &UISystemButton::OnBattleButtonClicked);
}

void buildStageButton(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {100, 100};
    auto* stageButton = root.addComponent<StageButton>();
    // Only the open face is a button, so a locked stage takes no tap.
    auto* open = ui::button(&root, "Active", {0, 0}, {100, 100}, "Sprites/UI/button_square_blue_normal", "");
    SceneObject* locked = ui::stretched(&root, "DeActive");
    ui::image(locked, "Sprites/UI/button_square_grey_normal");
    SceneObject* lockIcon = ui::rect(locked, "Lock", {30, -28}, {36, 36});
    ui::image(lockIcon, "Sprites/Icons/lock")->raycastTarget = false;
    // The number is a child of the root, not of a face, so it stays when the faces are switched.
    // Being created last, it lies over both.
    SceneObject* label = ui::rect(&root, "Number", {0, 6}, {90, 60});
    stageButton->m_textStage = ui::text(label, "", 40, Color::white());
    stageButton->m_goActive = open->sceneObject();
    stageButton->m_goDeActive = locked;
    bind(open, stageButton, &StageButton::OnClicked);
}

void buildSelectStagePopup(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {600, 800};
    ui::image(&root, "Sprites/UI/popup_panel");
    SceneObject* title = ui::rect(&root, "Title", {0, 330}, {560, 112});
    ui::image(title, "Sprites/UI/title_bar_green");
    SceneObject* titleLabel = ui::rect(title, "Text", {0, 6}, {440, 80});
    auto* titleText = ui::text(titleLabel, "", 40, Color::white());
    // Left empty here: the popup receives it as the parent for stage buttons, together with their
    // template path. It spans y -320 to 280 in the popup, and the hint takes -295 to -205 of that,
    // so low rows would meet the hint.
    SceneObject* holder = ui::rect(&root, "Buttons", {0, -20}, {600, 600});
    SceneObject* hint = ui::rect(&root, "Hint", {0, -250}, {520, 90});
    auto* hintText = ui::text(hint, "", 24, kInk);
    // Its centre lies near the panel's corner, so the button sticks out 6 units past the right and
    // top edges.
    auto* close = ui::button(&root, "Close", {262, 362}, {88, 88}, "Sprites/UI/close", "");
    auto* popup = root.addComponent<GameModelSelectStage>();
    popup->m_goParentStageButton = holder;
    popup->m_prefabStageButton = kStageButton;
    bind(close, popup, &GameModelSelectStage::OnCloseClicked);
    popup->m_textTitle = titleText;
    popup->m_textDesc = hintText;
}

}  // namespace

void registerStageSectionTemplates(engine::Templates& templates) {
    templates.add(kSectionTilePath, buildSectionTile);
    templates.add(kStageButton, buildStageButton);
    templates.add(kSelectStagePopup, buildSelectStagePopup);
}

void buildStageSectionScene(engine::Scene&) {
    // The controller first: its start clears the registered captions before it registers its own.
    auto* screen = SceneObject::create("StageControlMgr")->addComponent<StageControlMgr>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    // The backdrop is the first child of the canvas, so what is added afterwards is drawn over it.
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");
    auto* menu = canvas->addComponent<UISystemButton>();
    buildTopBar(canvas, screen, menu);
    buildStageRow(canvas, screen);
    screen->m_stage = buildTiles(canvas);
    buildMarathon(canvas);
    buildMenuBar(canvas, screen, menu);
}
