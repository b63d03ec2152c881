/*
 * Puts the shop screen together: a controller on its own object, then a canvas with backdrop,
 * bars, title, offer card and back button. The offer's texts start empty and go into the
 * controller's m_extraCaptions with their string keys, while the title and back label get fields
 * of their own. Clicks on the offer and the back button go to the controller.
 */
#include "game/menus/layouts/ShopScene.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "game/menus/ShopControlMgr.h"
#include "game/menus/UISystemButton.h"
#include "game/menus/layouts/MenuBar.h"

namespace {

using engine::SceneObject;
namespace ui = engine::ui;
using namespace menulayout;

// The free-medal card: a big medal, what a video is worth, and the button that offers one.
void buildOffer(SceneObject* canvas, ShopControlMgr* screen) {
    SceneObject* card = ui::rect(canvas, "Offer", {0, 40}, {560, 560});
    ui::image(card, "Sprites/UI/popup_panel");
    SceneObject* caption = ui::rect(card, "Caption", {0, 200}, {480, 60});
    screen->m_extraCaptions.emplace_back(ui::text(caption, "", 40, kInk), "STR_FREE_MEDAL");
    SceneObject* medal = ui::rect(card, "Medal", {0, 50}, {200, 200});
    ui::image(medal, "Sprites/Icons/medal")->raycastTarget = false;
    SceneObject* desc = ui::rect(card, "Desc", {0, -100}, {480, 90});
    screen->m_extraCaptions.emplace_back(ui::text(desc, "", 26, kInk), "STR_AD_INFO_1");
    auto* free = ui::button(card, "FreeMedal", {0, -200}, {300, 90}, "Sprites/UI/button_orange_normal", "", 34);
    // The icon covers x -134 to -90 of the 300-wide button, and the label is moved 20 to the right
    // to make room for it.
    SceneObject* play = ui::rect(free->sceneObject(), "Icon", {-112, 4}, {44, 44});
    ui::image(play, "Sprites/Icons/play")->raycastTarget = false;
    // Without a label, the shift and the caption entry are skipped, but the button is still bound
    // below.
    if (auto* label = labelOf(free)) {
        label->sceneObject()->getComponent<engine::RectTransform>()->anchoredPosition = {20, 0};
        screen->m_extraCaptions.emplace_back(label, "STR_FREE_MEDAL");
    }
    bind(free, screen, &ShopControlMgr::OnClick_Buy_Medal_Free);
}

}  // namespace

void buildShopScene(engine::Scene&) {
    auto* screen = SceneObject::create("ShopControlMgr")->addComponent<ShopControlMgr>();

    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");
    auto* menu = canvas->addComponent<UISystemButton>();
    buildSceneTopBar(canvas, menu);
    screen->textTitle = buildSceneTitle(canvas, "Sprites/UI/title_bar_green", "Sprites/Icons/shop");
    buildOffer(canvas, screen);
    auto* prev = buildPrevButton(canvas);
    screen->textPrev = labelOf(prev);
    bind(prev, screen, &ShopControlMgr::OnClick_Prev);
    // Takes the same caption list that buildOffer has already added to, so the offer's entries
    // must be kept.
    buildSceneMenuBar(canvas, menu, screen->m_extraCaptions);
}
