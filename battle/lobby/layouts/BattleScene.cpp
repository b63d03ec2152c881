/*
 * Builds the battle lobby scene in code, along with the templates its popups are made from. The
 * lobby controller is created first, because the world and canvas builders store handles in it and
 * bind their buttons to its methods. The popup builders work the same way: they lay out the
 * widgets, add the popup component to the root, fill in its handles and bind its buttons. Texts
 * left empty here are written later by the components that hold them, and the stage and runner
 * popups get empty containers which they fill when they start.
 */
#include "battle/lobby/layouts/BattleScene.h"

#include <string>

#include "battle/lobby/BattleControlManager.h"
#include "battle/lobby/LobbyPopups.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/character/layouts/CharacterCell.h"
#include "game/menus/layouts/MenuBar.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using menulayout::bind;
using menulayout::iconButton;
using menulayout::kInk;
using menulayout::labelOf;

// These paths are the keys the templates are registered under. A popup must be asked for by the
// same path, and the stage popup passes kStageButton on to the loader.
constexpr const char* kWaitPopup = "Prefabs/Popup/Popup BattleWait";
constexpr const char* kStagePopup = "Prefabs/Popup/Popup SelectStage Battle";
constexpr const char* kCharacterPopup = "Prefabs/Popup/Popup SelectCharacter";
constexpr const char* kStageButton = "Prefabs/Menus/StageBattleButton";
// Twenty places make four rows of five in the runner popup.
constexpr int kCharacterAnchors = 20;

// The camera looks along +z at the runner, which stands at z = -1 in front of the menu.
constexpr glm::vec3 kCameraAt{0.0f, 1.8f, -16.0f};
constexpr glm::vec3 kRunnerAnchor{0.0f, -0.6f, 0.0f};

void buildWaitPopup(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {560, 360};
    ui::image(&root, "Sprites/UI/popup_panel");
    SceneObject* desc = ui::rect(&root, "Desc", {0, 40}, {480, 160});
    // Left empty: GameModelBattleWait::start writes the text from the string table or its default.
    auto* text = ui::text(desc, "", 32, kInk);
    auto* close = ui::button(&root, "Close", {0, -110}, {220, 80}, "Sprites/UI/button_grey_normal", "Cancel", 32);
    auto* popup = root.addComponent<GameModelBattleWait>();
    popup->m_textDesc = text;
    // Cancel merely closes the popup. Leaving the room happens in the popup's onDestroy.
    bind(close, popup, &GameModelBattleWait::OnCloseClicked);
}

// Both faces are built, one over the other at the same size, and StageBattleButton::SetButtonInfo
// switches one on and the other off. The number is a child of the root and not of a face, so it
// shows on open and locked stages alike.
void buildStageButton(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {100, 100};
    auto* stageButton = root.addComponent<StageBattleButton>();
    auto* open = ui::button(&root, "Active", {0, 0}, {100, 100}, "Sprites/UI/button_square_blue_normal", "");
    SceneObject* locked = ui::stretched(&root, "DeActive");
    ui::image(locked, "Sprites/UI/button_square_grey_normal");
    SceneObject* lockIcon = ui::rect(locked, "Lock", {30, -28}, {36, 36});
    ui::image(lockIcon, "Sprites/Icons/lock")->raycastTarget = false;
    SceneObject* label = ui::rect(&root, "Number", {0, 6}, {90, 60});
    auto* text = ui::text(label, "", 40, Color::white());
    // The number covers much of the open face and would otherwise catch the taps meant for the
    // button.
    text->raycastTarget = false;
    stageButton->m_textStage = text;
    stageButton->m_goActive = open->sceneObject();
    stageButton->m_goDeActive = locked;
    // Only the open face takes a tap: a locked stage's words are not the user's yet.
    bind(open, stageButton, &StageBattleButton::OnClicked);
}

void buildStagePopup(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {600, 800};
    ui::image(&root, "Sprites/UI/popup_panel");
    SceneObject* title = ui::rect(&root, "Title", {0, 330}, {560, 112});
    ui::image(title, "Sprites/UI/title_bar_green");
    SceneObject* titleLabel = ui::rect(title, "Text", {0, 6}, {440, 80});
    ui::text(titleLabel, "STAGE", 40, Color::white());
    // The buttons sit five to a row 120 apart; the container shows them a little smaller so
    // that the outer columns keep clear of the panel's border.
    SceneObject* holder = ui::rect(&root, "Buttons", {0, -20}, {600, 600});
    // The outer columns at 240 come to 216, and half a button to 45, so the buttons reach 261 of
    // the panel's 300 half width. Unscaled they would reach 290.
    holder->transform().localScale = glm::vec3(0.9f, 0.9f, 1.0f);
    auto* close = ui::button(&root, "Close", {262, 362}, {88, 88}, "Sprites/UI/close", "");
    auto* popup = root.addComponent<GameModelSelectStageBattle>();
    // The popup makes its buttons in start and makes none without this container, so the holder
    // and the template path are set while the template is built.
    popup->m_goParentStageButton = holder;
    popup->m_prefabStageButton = kStageButton;
    bind(close, popup, &GameModelSelectStageBattle::OnCloseClicked);
}

void buildCharacterPopup(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {640, 860};
    ui::image(&root, "Sprites/UI/popup_panel");
    SceneObject* title = ui::rect(&root, "Title", {0, 360}, {560, 112});
    ui::image(title, "Sprites/UI/title_bar_blue");
    SceneObject* titleLabel = ui::rect(title, "Text", {0, 6}, {440, 80});
    ui::text(titleLabel, "RUNNER", 40, Color::white());
    auto* close = ui::button(&root, "Close", {282, 392}, {88, 88}, "Sprites/UI/close", "");
    auto* popup = root.addComponent<GameModelSelectCharacter>();
    // The popup loads its cells from this template and puts them at the anchors made below.
    popup->m_prefabCharacterThumbnail = kCharacterThumbnailPath;
    SceneObject* grid = ui::rect(&root, "Grid", {0, -30}, {600, 680});
    // Five columns close enough that the outer ones keep clear of the panel's border.
    for (int i = 0; i < kCharacterAnchors; ++i) {
        // Place 7 is column 2 of row 1, at (0, 125). The columns run from -224 to 224, so with
        // half a cell of 55 the grid reaches 279 of the panel's 320 half width. The four rows lie
        // at 250, 125, 0 and -125.
        const glm::vec2 at{-224.0f + 112.0f * static_cast<float>(i % 5), 250.0f - 125.0f * static_cast<float>(i / 5)};
        popup->m_arrayThumbnailAnchor.emplace_back(ui::rect(grid, "Anchor" + std::to_string(i), at, {110, 110}));
    }
    bind(close, popup, &GameModelSelectCharacter::OnCloseClicked);
}

// Stores the runner's anchor in the lobby, which needs it to place the character model.
void buildWorld(BattleControlManager* lobby) {
    SceneObject* cameraObject = SceneObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().localPosition = kCameraAt;
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->perspective = true;
    camera->fieldOfView = 60.0f;
    camera->depth = -1.0f;
    camera->background = Color::rgba8(120, 190, 235);

    SceneObject* anchor = SceneObject::create("AnchorCharacter");
    anchor->transform().localPosition = kRunnerAnchor;
    lobby->m_goAnchorCharacter = anchor;

    // The tap area around the runner that opens the runner choice.
    SceneObject* panel = SceneObject::create("CharacterPanel");
    panel->setTag("characterpanel");
    // The box is centred here, so it covers x from -1.8 to 1.8, y from -0.9 to 4.1 and z from -2
    // to 0. A change to the runner's anchor or size needs a matching change here.
    panel->transform().localPosition = {0.0f, 1.6f, -1.0f};
    auto* box = panel->addComponent<engine::BoxCollider>();
    box->size = {3.6f, 5.0f, 2.0f};
    box->isTrigger = true;
}

// Needs the finished lobby component: the stage label and the title are stored in it, and both
// large buttons call it. The option button and the menu bar go to the UISystemButton on the canvas
// instead.
void buildCanvas(BattleControlManager* lobby) {
    SceneObject* canvas = ui::canvas("Canvas", 0);
    auto* menu = canvas->addComponent<UISystemButton>();

    SceneObject* top = ui::rect(canvas, "TopBar", {0, -60}, {720, 120}, {0.5f, 1.0f});
    menulayout::buildMoneyCounters(top);
    auto* option = iconButton(top, "Option", {296, 8}, 84, "Sprites/UI/button_square_blue_normal", "Sprites/Icons/option");
    bind(option, menu, &UISystemButton::OnOptionButtonClicked);

    SceneObject* title = ui::rect(canvas, "Title", {0, 478}, {560, 112});
    title->transform().localScale = {0.82f, 0.82f, 1.0f};
    ui::image(title, "Sprites/UI/title_bar_red");
    SceneObject* titleLabel = ui::rect(title, "Text", {0, 6}, {440, 80});
    // Created empty and listed with its string key, so that the title gets its words together with
    // the menu bar's captions.
    lobby->m_extraCaptions.emplace_back(ui::text(titleLabel, "", 44, Color::white()), "BTN_BATTLE");

    auto* stage = ui::button(canvas, "StageButton", {0, 382}, {300, 90}, "Sprites/UI/button_yellow_normal", "", 40, kInk);
    // The button starts without words; the lobby writes the chosen stage through this handle.
    lobby->m_textStage = labelOf(stage);
    bind(stage, lobby, &BattleControlManager::OnClick_SelectStageBattle);

    auto* battle = ui::button(canvas, "BattleButton", {0, -330}, {320, 110}, "Sprites/UI/button_red_normal", "BATTLE", 44);
    bind(battle, lobby, &BattleControlManager::OnClick_RequestBattle);

    // Receives the same caption list, to which the title has already been added.
    menulayout::buildSceneMenuBar(canvas, menu, lobby->m_extraCaptions);
}

}  // namespace

// Must run before any of these popups is opened. The stage button is a template of its own because
// the stage popup loads it once for each stage.
void registerBattleLobbyTemplates(engine::Templates& templates) {
    templates.add(kWaitPopup, buildWaitPopup);
    templates.add(kStageButton, buildStageButton);
    templates.add(kStagePopup, buildStagePopup);
    templates.add(kCharacterPopup, buildCharacterPopup);
}

void buildBattleScene(engine::Scene&) {
    auto* lobby = SceneObject::create("BattleControlManager")->addComponent<BattleControlManager>();
    buildWorld(lobby);
    buildCanvas(lobby);
}
