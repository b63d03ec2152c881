#include "game/menus/layouts/CustomWordScene.h"

#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "game/menus/Custom.h"
#include "game/menus/CustomControlMgr.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/layouts/MenuBar.h"
#include "game/menus/layouts/SectionTile.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;
using namespace menulayout;

// The last tile is the final section, so the anchors run up to its index.
static_assert(CustomSectionManager::kFinalSectionIndex + 1 == kTileRowAnchors);

void buildTopBar(SceneObject* canvas, UISystemButton* menu) {
    SceneObject* top = ui::rect(canvas, "TopBar", {0, -60}, {720, 120}, {0.5f, 1.0f});
    buildMoneyCounters(top);
    auto* option = iconButton(top, "Option", {296, 8}, 84, "Sprites/UI/button_square_blue_normal", "Sprites/Icons/option");
    bind(option, menu, &UISystemButton::OnOptionButtonClicked);
}

void buildTitle(SceneObject* canvas, CustomControlMgr* screen) {
    SceneObject* title = ui::rect(canvas, "Title", {0, 478}, {560, 112});
    title->transform().localScale = {0.82f, 0.82f, 1.0f};
    ui::image(title, "Sprites/UI/title_bar_red");
    SceneObject* icon = ui::rect(title, "Icon", {-228, 6}, {60, 60});
    ui::image(icon, "Sprites/Icons/book")->raycastTarget = false;
    SceneObject* titleLabel = ui::rect(title, "Text", {0, 6}, {330, 80});
    screen->textTitle = ui::text(titleLabel, "", 44, Color::white());
}

Custom* buildTiles(SceneObject* canvas) {
    SceneObject* row = ui::rect(canvas, "Custom", {0, -10}, {720, 720});
    auto* custom = row->addComponent<Custom>();
    custom->m_prefabSection = kSectionTilePath;
    custom->m_arrayAnchorSection = buildTileAnchors(row, CustomSectionManager::kFinalSectionIndex + 1);
    return custom;
}

void buildPrevButton(SceneObject* canvas, CustomControlMgr* screen) {
    auto* prev = ui::button(canvas, "Prev", {0, -436}, {260, 84}, "Sprites/UI/button_grey_normal", "", 34);
    SceneObject* icon = ui::rect(prev->sceneObject(), "Icon", {-96, 4}, {44, 44});
    ui::image(icon, "Sprites/Icons/home")->raycastTarget = false;
    screen->textPrev = labelOf(prev);
    bind(prev, screen, &CustomControlMgr::OnPrevButtonClicked);
}

}  // namespace

void buildCustomWordScene(engine::Scene&) {
    auto* screen = SceneObject::create("CustomControlMgr")->addComponent<CustomControlMgr>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");
    auto* menu = canvas->addComponent<UISystemButton>();
    buildTopBar(canvas, menu);
    buildTitle(canvas, screen);
    buildTiles(canvas);
    buildPrevButton(canvas, screen);
    buildSceneMenuBar(canvas, menu, screen->m_extraCaptions);
}
