/*
 * Builds the object trees of the popup canvas and of two dialogs, and registers each builder under
 * the path by which a copy is asked for. A builder receives a root object, adds components and
 * children to it, then stores pointers to the parts in a model component on that same root, so
 * other code reaches them through the model and not by child name. Both dialog builders start from
 * one shared body and add only their own model and buttons.
 */
#include "framework/popups/layouts/PopupLayouts.h"

#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/PanelInstantManager.h"
#include "framework/ui/Palette.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

using palette::kBodyInk;
using palette::kBrownInk;

void buildPanelInstant(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->stretch();
    // Above every scene's canvases.
    root.addComponent<engine::Canvas>()->sortingOrder = 100;
    auto* model = root.addComponent<GameModelPanelInstant>();

    // The cover is a sibling of the popup container, not a child, so switching the container off
    // or reordering its children leaves the cover alone.
    SceneObject* cover = ui::stretched(&root, "GlobalConcentrate");
    // Clear until a scene transition fades it in with its tween.
    ui::image(cover, {}, Color{0, 0, 0, 0});
    // The tween and the object both start switched off, so a fade needs the object activated as
    // well as the tween enabled.
    cover->addComponent<engine::TweenAlpha>()->setEnabled(false);
    cover->setActive(false);

    // Concentrate and Loading each keep their image in a Content child, so the visible part can be
    // switched off while the outer object stays active and keeps its place among its siblings.
    SceneObject* box = ui::stretched(&root, "PopupContainer");
    SceneObject* dim = ui::stretched(box, "Concentrate");
    SceneObject* dimContent = ui::stretched(dim, "Content");
    ui::image(dimContent, {}, Color{0, 0, 0, 0.6f});
    SceneObject* loading = ui::stretched(box, "Loading");
    SceneObject* loadingContent = ui::stretched(loading, "Content");
    ui::image(loadingContent, {}, Color{0, 0, 0, 0.4f});
    SceneObject* label = ui::rect(loadingContent, "Text", {0, 0}, {600, 80});
    auto* loadingText = ui::text(label, "", 36);
    loadingText->fitDownTo(20);

    model->objGlobalConcentrate = cover;
    model->objPopupContainer = box;
    model->objConcentrate = dim;
    model->objConcentrateContent = dimContent;
    model->objLoading = loading;
    model->objLoadingContent = loadingContent;
    model->txtLoadingText = loadingText;
}

// The dialog body shared by both dialogs: panel, title and message.
struct DialogParts {
    // Both point at components on children of the dialog's root, so they are valid only while that
    // root lives.
    engine::Text* title;
    engine::Text* desc;
};

// Adds the root's RectTransform itself, so callers must not add another. Read as offsets from the
// panel's centre, the title spans y 148 to 212 and the message -70 to 130, which leaves -208 to
// -112 free for buttons 96 high at y -160.
DialogParts buildDialogBody(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {620, 480};
    ui::image(&root, "Sprites/UI/dialog_panel", Color::white());
    SceneObject* title = ui::rect(&root, "Title", {0, 180}, {560, 64});
    SceneObject* desc = ui::rect(&root, "Desc", {0, 30}, {540, 200});
    DialogParts parts{ui::text(title, "", 40, kBrownInk), ui::text(desc, "", 32, kBodyInk)};
    // Long texts shrink to fit their boxes: the title from 40 down to 26 at the least, the message
    // from 32 down to 18.
    parts.title->fitDownTo(26);
    parts.desc->fitDownTo(18);
    return parts;
}

void buildDialogOk(SceneObject& root) {
    DialogParts parts = buildDialogBody(root);
    auto* model = root.addComponent<GameModelDialogOk>();
    auto* ok = ui::button(&root, "OK", {0, -160}, {260, 96}, "Sprites/UI/button_green_normal", "OK");
    model->txtTitle = parts.title;
    model->txtDesc = parts.desc;
    model->btnOk = ok;
    // The helper returns the button, not its label, so the label is looked up by type; another
    // Text added under the button could be found in its place.
    model->txtOK = ok->sceneObject()->getComponentInChildren<engine::Text>();
}

void buildDialogYesNo(SceneObject& root) {
    DialogParts parts = buildDialogBody(root);
    auto* model = root.addComponent<GameModelDialogYesNo>();
    // Centred at -140 and 140 and 240 wide, the buttons span -260 to -20 and 20 to 260: a gap of
    // 40 between them and 50 to each panel edge.
    auto* no = ui::button(&root, "No", {-140, -160}, {240, 96}, "Sprites/UI/button_grey_normal", "Cancel");
    auto* yes = ui::button(&root, "Yes", {140, -160}, {240, 96}, "Sprites/UI/button_green_normal", "OK");
    model->txtTitle = parts.title;
    model->txtDesc = parts.desc;
    model->btnNo = no;
    model->btnYes = yes;
    // txtOK is the label of the Yes button and txtCancel that of the No button, whatever captions
    // they show later.
    model->txtOK = yes->sceneObject()->getComponentInChildren<engine::Text>();
    model->txtCancel = no->sceneObject()->getComponentInChildren<engine::Text>();
}

}  // namespace

// The dialog paths are plain literals, so renaming one here also means renaming it wherever that
// dialog is requested.
void registerPopupTemplates(engine::Templates& templates) {
    templates.add(PanelInstantManager::PREFAB_NAME, buildPanelInstant);
    templates.add("Prefabs/Popup/Popup DialogOk", buildDialogOk);
    templates.add("Prefabs/Popup/Popup DialogYesNo", buildDialogYesNo);
}
