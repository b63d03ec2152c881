/*
 * Assembles the section tile in code: a 180 by 180 root with stretched main, menu and buy faces,
 * and a lock created after them. The Section component comes last and receives the objects it
 * works on. A click runs from a button through a handle to one of Section's BtnClick methods.
 * Nothing here hides a face or fills in a caption.
 */
#include "game/menus/layouts/SectionTile.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/menus/Section.h"
#include "game/menus/SectionStarControl.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

using palette::kInk;

// A star slot: the empty star stays, the filled one over it is what the row shows or hides.
SceneObject* starSlot(SceneObject* row, const char* name, float x, float y) {
    SceneObject* slot = ui::rect(row, name, {x, y}, {44, 44});
    ui::image(slot, "Sprites/UI/star_empty")->raycastTarget = false;
    SceneObject* filled = ui::stretched(slot, "Filled");
    ui::image(filled, "Sprites/UI/star_filled")->raycastTarget = false;
    return filled;
}

// Creates the button with an empty caption and hands its text back through the label parameter, so
// that the caller can pass it on to Section.
engine::Button* faceButton(SceneObject* face, const char* name, glm::vec2 position, glm::vec2 size,
                           const char* sprite, engine::Handle<engine::Text>& label) {
    auto* button = ui::button(face, name, position, size, sprite, "", 26);
    label = button->sceneObject()->getComponentInChildren<engine::Text>();
    return button;
}

}  // namespace

void buildSectionTile(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {180, 180};

    // Main face: the whole tile takes the tap.
    SceneObject* main = ui::stretched(&root, "Main");
    auto* mainImage = ui::image(main, "Sprites/UI/tile_open");
    auto* mainButton = main->addComponent<engine::Button>();
    // This button is added to an existing face instead of coming from ui::button, so its graphic
    // is assigned by hand.
    mainButton->targetGraphic = mainImage;
    SceneObject* caption = ui::rect(main, "Caption", {0, 13}, {160, 70});
    // A half-transparent caption, 2 right and 3 down, made before the front text so that it lies
    // behind as a shadow. Both texts need the same string.
    SceneObject* captionBack = ui::rect(caption, "Back", {2, -3}, {160, 70});
    auto* backText = ui::text(captionBack, "", 46, Color{0.17f, 0.18f, 0.26f, 0.55f});
    SceneObject* captionFront = ui::stretched(caption, "Text");
    auto* frontText = ui::text(captionFront, "", 46, Color::white());
    // The row covers y -60 to -108 while the tile ends at -90, so the stars hang 18 units below
    // the edge. The record follows directly, from -108 to -140; tiles in a column need that room.
    SceneObject* stars = ui::rect(main, "Stars", {0, -84}, {150, 48});
    auto* starControl = stars->addComponent<SectionStarControl>();
    starControl->m_star_left = starSlot(stars, "Left", -46, 2);
    starControl->m_star_center = starSlot(stars, "Center", 0, -4);
    starControl->m_star_right = starSlot(stars, "Right", 46, 2);
    SceneObject* record = ui::rect(main, "Record", {0, -124}, {170, 32});
    auto* recordText = ui::text(record, "", 26, kInk);

    // Menu face: a challenge and a view button (nothing in the game shows it).
    SceneObject* menu = ui::stretched(&root, "Menu");
    ui::image(menu, "Sprites/UI/tile_open");
    engine::Handle<engine::Text> challengeText, viewText, buyText;
    auto* challenge = faceButton(menu, "Challenge", {0, 32}, {140, 58}, "Sprites/UI/button_green_normal", challengeText);
    auto* view = faceButton(menu, "View", {0, -36}, {140, 58}, "Sprites/UI/button_blue_normal", viewText);

    // Buy face of a word-book section: the price and the buy button.
    SceneObject* buyFace = ui::stretched(&root, "Buy");
    ui::image(buyFace, "Sprites/UI/tile_open", Color::rgba8(176, 182, 198));
    // The price stands right of its medal and is shown smaller when it needs more room.
    SceneObject* cost = ui::rect(buyFace, "Cost", {22, 34}, {112, 44});
    auto* costText = ui::text(cost, "", 28, Color::white());
    costText->fitDownTo(18);
    SceneObject* medal = ui::rect(buyFace, "Medal", {-58, 34}, {40, 40});
    ui::image(medal, "Sprites/Icons/medal")->raycastTarget = false;
    auto* buy = faceButton(buyFace, "BuyButton", {0, -36}, {140, 58}, "Sprites/UI/button_orange_normal", buyText);

    // The lock lies over the faces and catches the pointer, so a locked tile takes no tap.
    SceneObject* lock = ui::stretched(&root, "Lock");
    // Unlike the medal and the stars, this image keeps its raycastTarget setting; switching it off
    // would let taps reach the faces.
    auto* lockImage = ui::image(lock, "Sprites/UI/tile_locked");

    auto* tile = root.addComponent<Section>();
    tile->m_goMain = main;
    tile->m_goMenu = menu;
    tile->m_goLock = lock;
    tile->m_goBuy = buyFace;
    tile->m_textMain = frontText;
    tile->m_textMainBack = backText;
    tile->m_textRecord = recordText;
    tile->m_textChallenge = challengeText;
    tile->m_textView = viewText;
    tile->m_textBuy = buyText;
    tile->m_textBuyCost = costText;
    tile->m_starControl = starControl;
    tile->m_imageMain = mainImage;
    tile->m_imageLock = lockImage;
    tile->m_rtCaption = caption->getComponent<engine::RectTransform>();
    // Covers the stars alone: the record is their sibling under Main, so hiding this object leaves
    // it as it is.
    tile->m_goHiddenWhileLocked = stars;
    // The position {0, 13} repeats the one the caption was built with, so change both together.
    // The final look puts it at -45, which is 58 units lower.
    tile->m_lookSection = {"Sprites/UI/tile_open", "Sprites/UI/tile_locked", {0, 13}};
    tile->m_lookFinal = {"Sprites/UI/tile_final", "Sprites/UI/tile_final_locked", {0, -45}};

    // The callbacks capture a handle, not the raw pointer. Once the Section is gone, get() gives
    // null and a late click does nothing.
    engine::Handle<Section> self(tile);
    mainButton->onClick.add([self] {
        if (auto* t = self.get()) t->BtnClick_Section();
    });
    challenge->onClick.add([self] {
        if (auto* t = self.get()) t->BtnClick_Challenge();
    });
    view->onClick.add([self] {
        if (auto* t = self.get()) t->BtnClick_View();
    });
    buy->onClick.add([self] {
        if (auto* t = self.get()) t->BtnClick_Buy();
    });
}
