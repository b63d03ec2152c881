/*
 * Assembles the word book scene by creating its objects and linking them to the components that
 * run it. CustomControlMgr comes first because the title, the back button and the menu captions
 * are stored in its fields. UISystemButton follows on the canvas, since both the top bar and the
 * menu bar bind their buttons to it.
 */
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

using engine::SceneObject;
namespace ui = engine::ui;
using namespace menulayout;

// The last tile is the final section, so the anchors run up to its index.
static_assert(CustomSectionManager::kFinalSectionIndex + 1 == kTileRowAnchors);

// Places anchors but no tiles: Custom receives the template path and the anchors it needs to fill
// the row itself.
Custom* buildTiles(SceneObject* canvas) {
    SceneObject* row = ui::rect(canvas, "Custom", {0, -10}, {720, 720});
    auto* custom = row->addComponent<Custom>();
    custom->m_prefabSection = kSectionTilePath;
    custom->m_arrayAnchorSection = buildTileAnchors(row, CustomSectionManager::kFinalSectionIndex + 1);
    return custom;
}

// The back button is made without a caption, so its label goes to the screen component, which also
// handles the click.
void buildPrev(SceneObject* canvas, CustomControlMgr* screen) {
    auto* prev = buildPrevButton(canvas);
    screen->textPrev = labelOf(prev);
    bind(prev, screen, &CustomControlMgr::OnPrevButtonClicked);
}

}  // namespace

void buildCustomWordScene(engine::Scene&) {
    auto* screen = SceneObject::create("CustomControlMgr")->addComponent<CustomControlMgr>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");
    auto* menu = canvas->addComponent<UISystemButton>();
    buildSceneTopBar(canvas, menu);
    screen->textTitle = buildSceneTitle(canvas, "Sprites/UI/title_bar_red", "Sprites/Icons/book");
    buildTiles(canvas);
    buildPrev(canvas, screen);
    buildSceneMenuBar(canvas, menu, screen->m_extraCaptions);
}
