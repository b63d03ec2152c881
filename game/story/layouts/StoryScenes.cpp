/*
 * Builds the two story scenes from one shared page layout, then adds the buttons and the
 * controller that belong to each. The controller receives the page's text and image, a picture
 * list in page order and the button labels, and the buttons call back into it through handles. All
 * page texts and captions start empty and are filled by the controller.
 */
#include "game/story/layouts/StoryScenes.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/story/EndingMgr.h"
#include "game/story/PrologueMgr.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

using palette::kBrownInk;
using palette::kCreamDark;
using palette::kInk;

// Turns bare names into sprite paths, keeping their order: "wizard" becomes
// "Sprites/Characters/wizard".
std::vector<std::string> portraits(std::initializer_list<const char*> names) {
    std::vector<std::string> paths;
    for (const char* name : names) paths.push_back(std::string("Sprites/Characters/") + name);
    return paths;
}

// The parts of a built page that the scene functions still need; the pointers are borrowed, not
// owned.
struct StoryPage {
    SceneObject* canvas;
    engine::Image* art;
    engine::Text* dialog;
};

// The page: a picture in a framed window over the backdrop, and the story text on a panel.
StoryPage buildPage(const char* backdrop, Color sky, Color ground) {
    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), backdrop);
    ui::image(ui::rect(canvas, "Logo", {0, 530}, {420, 120}), "Sprites/Backdrops/logo");

    SceneObject* frame = ui::rect(canvas, "ArtFrame", {0, 190}, {460, 460});
    // No sprite is given, so the colour alone makes the frame. The 440-unit window inside the
    // 460-unit frame leaves a 10-unit border.
    ui::image(frame, {}, kInk);
    SceneObject* window = ui::rect(frame, "Window", {0, 0}, {440, 440});
    ui::image(window, {}, sky);
    // Centred at -170 and 100 high, the strip spans -220 to -120, so it ends exactly at the
    // window's lower edge.
    ui::image(ui::rect(window, "Ground", {0, -170}, {440, 100}), {}, ground);
    // Left without a sprite; the controller sets one as each page is shown.
    auto* art = ui::image(ui::rect(window, "Art", {0, 10}, {360, 360}), {});

    SceneObject* panel = ui::rect(canvas, "DialogPanel", {0, -255}, {660, 330});
    ui::image(panel, "Sprites/UI/dialog_panel");
    auto* dialog = ui::text(ui::rect(panel, "Dialog", {0, 8}, {580, 270}), "", 34, kBrownInk);
    dialog->lineSpacing = 1.2f;
    return {canvas, art, dialog};
}

}  // namespace

void buildPrologueScene(engine::Scene&) {
    StoryPage page = buildPage("Sprites/Backdrops/menu_sky", Color::rgba8(201, 240, 255), Color::rgba8(155, 227, 168));
    SceneObject* canvas = page.canvas;
    // Both buttons share one position and size. PrologueMgr keeps one of them active at a time, so
    // they look like a single button that changes colour on the last page.
    auto* next = ui::button(canvas, "BtnNext", {0, -500}, {300, 110}, "Sprites/UI/button_blue_normal", "", 40);
    auto* start = ui::button(canvas, "BtnStart", {0, -500}, {300, 110}, "Sprites/UI/button_green_normal", "", 40);

    auto* prologue = SceneObject::create("PrologueMgr")->addComponent<PrologueMgr>();
    prologue->m_textDialog = page.dialog;
    prologue->m_imagePage = page.art;
    // Indexed by page number from 0, so the order must follow the string keys in
    // PrologueMgr::start(). The seven entries match its seven pages, and the repeated last name
    // keeps the same picture for the final page.
    prologue->m_listPageArt =
        portraits({"magic_plant", "wizard", "fogaman", "undeath", "surgeon_zombie", "box_man", "box_man"});
    prologue->m_btnNext = next;
    prologue->m_btnStart = start;
    // The caption is a child the button builder made, so it is fetched from the button rather than
    // created here.
    prologue->m_textButtonNext = next->sceneObject()->getComponentInChildren<engine::Text>();
    prologue->m_textButtonStart = start->sceneObject()->getComponentInChildren<engine::Text>();
    // The callbacks capture a handle instead of the raw pointer, so a click that arrives after the
    // controller is gone finds null and does nothing.
    engine::Handle<PrologueMgr> target(prologue);
    next->onClick.add([target] {
        if (auto* p = target.get()) p->OnClickedNext();
    });
    start->onClick.add([target] {
        if (auto* p = target.get()) p->OnClickedStart();
    });
}

void buildEndingScene(engine::Scene&) {
    StoryPage page = buildPage("Sprites/Backdrops/menu_dusk", Color::rgba8(255, 222, 196), kCreamDark);
    SceneObject* canvas = page.canvas;
    auto* next = ui::button(canvas, "BtnNext", {0, -500}, {300, 110}, "Sprites/UI/button_orange_normal", "", 40);

    auto* ending = SceneObject::create("EndingMgr")->addComponent<EndingMgr>();
    ending->m_textDialog = page.dialog;
    ending->m_imagePage = page.art;
    // Eight entries for the eight pages of EndingMgr::start(), in the same order.
    ending->m_listPageArt =
        portraits({"box_man", "magic_plant", "wizard", "nurse", "knight", "king", "pirate", "box_man"});
    // One button serves the whole ending, so only its caption changes and no button handle is
    // passed on.
    ending->m_textButton = next->sceneObject()->getComponentInChildren<engine::Text>();
    engine::Handle<EndingMgr> target(ending);
    next->onClick.add([target] {
        if (auto* e = target.get()) e->OnClickedNext();
    });
}
