#include "game/menus/layouts/UpgradeScene.h"

#include <string>

#include "data/characters/CharacterDataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/UpgradeControlMgr.h"
#include "game/menus/character/CharacterControlManager.h"
#include "game/menus/character/layouts/CharacterCell.h"
#include "game/menus/layouts/MenuBar.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using namespace menulayout;

static_assert(kUpgradeCharacterAnchors == static_cast<int>(CharacterDataManager::kSpriteCount));

using palette::kCreamPanel;

engine::Text* label(SceneObject* parent, const char* name, glm::vec2 position, glm::vec2 size, int fontSize,
                    engine::TextAlign align = engine::TextAlign::MiddleLeft) {
    SceneObject* o = ui::rect(parent, name, position, size);
    auto* t = ui::text(o, "", fontSize, kInk, align);
    t->raycastTarget = false;
    return t;
}

void caption(UpgradeControlMgr* screen, engine::Text* text, const char* key) {
    screen->m_extraCaptions.emplace_back(text, key);
}

void buildSpeedPanel(SceneObject* canvas, UpgradeControlMgr* screen) {
    SceneObject* panel = ui::rect(canvas, "Speed", {0, 350}, {680, 110});
    ui::image(panel, {}, kCreamPanel);
    screen->textSpeedLevel = label(panel, "SpeedLevel", {-110, 30}, {420, 40}, 32);
    screen->textNowSpeed = label(panel, "NowSpeed", {-110, -6}, {420, 34}, 26);
    screen->textNeedPoint = label(panel, "NeedPoint", {-110, -38}, {420, 30}, 22);
    auto* upgrade = ui::button(panel, "BtnUpgrade", {220, 0}, {200, 80}, "Sprites/UI/button_green_normal", "", 30);
    caption(screen, labelOf(upgrade), "BTN_UPGRADE");
    screen->btnUpgrade = upgrade;
    bind(upgrade, screen, &UpgradeControlMgr::OnClick_Upgrade);
    SceneObject* desc = ui::rect(canvas, "Desc", {0, 255}, {680, 64});
    screen->textDesc = ui::text(desc, "", 22, kInk);
    screen->textDesc.get()->raycastTarget = false;
}

// A price row: the point icon and the number.
engine::Text* priceRow(SceneObject* parent, glm::vec2 position) {
    SceneObject* row = ui::rect(parent, "Price", position, {220, 40});
    SceneObject* icon = ui::rect(row, "Icon", {-80, 0}, {36, 36});
    ui::image(icon, "Sprites/Icons/point")->raycastTarget = false;
    return label(row, "Text", {22, 0}, {160, 40}, 28);
}

void buildCharacterPanel(SceneObject* canvas, UpgradeControlMgr* screen, CharacterControlManager* characters,
                         engine::Canvas* canvasComponent) {
    SceneObject* panel = ui::rect(canvas, "Character", {0, -70}, {700, 560});
    ui::image(panel, {}, kCreamPanel);
    characters->m_textSelectCharacter = label(panel, "Heading", {0, 250}, {600, 44}, 32, engine::TextAlign::MiddleCenter);

    // The large picture, faint, with the model standing in front of it.
    SceneObject* picture = ui::rect(panel, "Picture", {-180, 120}, {200, 220});
    auto* pictureImage = ui::image(picture, {}, Color{1.0f, 1.0f, 1.0f, 0.35f});
    pictureImage->preserveAspect = true;
    pictureImage->raycastTarget = false;
    characters->m_imageCharacterDesc = pictureImage;

    characters->m_textSpeedLevel = label(panel, "SpeedLevel", {130, 190}, {300, 40}, 32);
    characters->m_textNowSpeed = label(panel, "NowSpeed", {130, 150}, {300, 34}, 26);

    SceneObject* levelUp = ui::rect(panel, "LevelUp", {130, 78}, {300, 120});
    characters->m_textNeedPoint = priceRow(levelUp, {-30, 30});
    auto* levelUpButton = ui::button(levelUp, "Button", {-30, -28}, {220, 70}, "Sprites/UI/button_green_normal", "", 28);
    caption(screen, labelOf(levelUpButton), "STR_LEVEL_UP");
    characters->m_goButtonLevelUp = levelUp;
    characters->m_buttonLevelUp = levelUpButton;
    bind(levelUpButton, characters, &CharacterControlManager::OnClickLevelUp);

    SceneObject* buy = ui::rect(panel, "Buy", {130, 78}, {300, 120});
    characters->m_textBuy = priceRow(buy, {-30, 30});
    auto* buyButton = ui::button(buy, "Button", {-30, -28}, {220, 70}, "Sprites/UI/button_orange_normal", "", 28);
    caption(screen, labelOf(buyButton), "STR_BUY");
    characters->m_goButtonBuy = buy;
    bind(buyButton, characters, &CharacterControlManager::OnClickBuy);
    buy->setActive(false);

    // Six cells to a row, the three rows shrunk to fit between the buttons and the panel's foot.
    SceneObject* grid = ui::rect(panel, "Grid", {0, -133}, {700, 340});
    grid->transform().localScale = {0.85f, 0.85f, 1.0f};
    for (int i = 0; i < kUpgradeCharacterAnchors; ++i) {
        const float x = -280.0f + 112.0f * static_cast<float>(i % 6);
        const float y = 112.0f - 112.0f * static_cast<float>(i / 6);
        characters->m_arrayThumbnailAnchor.emplace_back(ui::rect(grid, "Anchor" + std::to_string(i), {x, y}, {104, 104}));
    }
    characters->m_prefabCharacterThumbnail = kCharacterThumbnailPath;

    // The preview: a camera behind the canvas plane that draws only the preview layer, right
    // after this canvas, so the model stands over the picture and under every popup.
    SceneObject* cameraObject = SceneObject::create("PreviewCamera");
    cameraObject->transform().localPosition = {0.0f, 0.0f, -kUpgradePreviewDistance};
    auto* camera = cameraObject->addComponent<engine::Camera>();
    camera->perspective = true;
    camera->fieldOfView = 60.0f;
    camera->drawBackground = false;
    camera->cullingMask = engine::Camera::layerBit(CharacterControlManager::kPreviewLayer);
    camera->setDrawAfterCanvas(canvasComponent);
    canvasComponent->worldCamera = camera;
    canvasComponent->planeDistance = kUpgradePreviewDistance;
    SceneObject* models = SceneObject::create("PreviewModels");
    models->setLayer(CharacterControlManager::kPreviewLayer);
    characters->m_goModelParent = models;
}

}  // namespace

void buildUpgradeScene(engine::Scene&) {
    auto* screen = SceneObject::create("UpgradeControlMgr")->addComponent<UpgradeControlMgr>();
    auto* characters = SceneObject::create("CharacterControlManager")->addComponent<CharacterControlManager>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    auto* canvasComponent = canvas->getComponent<engine::Canvas>();
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");
    auto* menu = canvas->addComponent<UISystemButton>();
    buildSceneTopBar(canvas, menu);
    screen->textTitle = buildSceneTitle(canvas, "Sprites/UI/title_bar_green", "Sprites/Icons/upgrade");
    buildSpeedPanel(canvas, screen);
    buildCharacterPanel(canvas, screen, characters, canvasComponent);
    auto* prev = buildPrevButton(canvas);
    screen->textPrev = labelOf(prev);
    bind(prev, screen, &UpgradeControlMgr::OnClick_Prev);
    buildSceneMenuBar(canvas, menu, screen->m_extraCaptions);
}
