/*
 * Builds the list popup's object tree in code and registers that builder under the board's
 * template path. Widgets start with empty text: the board component, which gets its handles here,
 * writes the button label in onCreate and the title and list in SetList.
 */
#include "services/gameservices/layouts/GameServicesPopup.h"

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "services/gameservices/GameServicesBoard.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

void buildBoard(SceneObject& root) {
    auto* rt = root.addComponent<engine::RectTransform>();
    rt->sizeDelta = {640, 900};
    ui::image(&root, "Sprites/UI/dialog_panel", Color::white());
    SceneObject* title = ui::rect(&root, "Title", {0, 380}, {560, 70});
    SceneObject* list = ui::rect(&root, "List", {0, 20}, {560, 620});
    auto* board = root.addComponent<GameServicesBoard>();
    // The board's methods skip a handle that is empty, so a widget not assigned here would stay
    // blank or unresponsive without an error.
    board->txtTitle = ui::text(title, "", 40, palette::kBrownInk);
    board->txtList = ui::text(list, "", 28, palette::kBodyInk, engine::TextAlign::UpperLeft);
    board->btnClose = ui::button(&root, "Close", {0, -370}, {260, 96}, "Sprites/UI/button_green_normal", "");
}

}  // namespace

void registerGameServicesTemplates(engine::Templates& templates) {
    // The check lets the manager's set-up and each opening of the popup call this without adding
    // the builder twice.
    if (!templates.has(GameServicesBoard::kTemplatePath)) templates.add(GameServicesBoard::kTemplatePath, buildBoard);
}
