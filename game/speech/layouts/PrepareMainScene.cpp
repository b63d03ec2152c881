/*
 * Lays out the loading screen: a backdrop, a framed panel with title bar and character, an empty
 * message line and a progress bar that starts at zero. The message text and the slider are then
 * handed to a PrepareMainMgr on an object of its own, which is the only link between the layout
 * and the logic. Nothing here writes a message or moves the bar.
 */
#include "game/speech/layouts/PrepareMainScene.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Widgets.h"
#include "framework/ui/Palette.h"
#include "game/speech/PrepareMainMgr.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

using palette::kBrownInk;

}  // namespace

void buildPrepareMainScene(engine::Scene&) {
    SceneObject* canvas = ui::canvas("Canvas", 0);
    ui::image(ui::stretched(canvas, "Backdrop"), "Sprites/Backdrops/menu_sky");

    SceneObject* panel = ui::rect(canvas, "Panel", {0, 40}, {600, 800});
    ui::image(panel, "Sprites/UI/popup_panel");
    SceneObject* bar = ui::rect(panel, "TitleBar", {0, 330}, {560, 112});
    ui::image(bar, "Sprites/UI/title_bar_blue");
    ui::image(ui::rect(bar, "Speaker", {0, 6}, {80, 80}), "Sprites/Icons/speaker");

    ui::image(ui::rect(panel, "Runner", {0, 110}, {256, 256}), "Sprites/Characters/box_man");

    SceneObject* message = ui::rect(panel, "TryRepeatWord", {0, -110}, {520, 170});
    auto* text = ui::text(message, "", 34, kBrownInk);
    text->lineSpacing = 1.15f;

    SceneObject* frame = ui::rect(panel, "Slider", {0, -270}, {420, 48});
    ui::image(frame, "Sprites/UI/progress_frame");
    // 408 by 36 inside the 420 by 48 frame leaves a rim of 6 units on each side when centred.
    SceneObject* fillArea = ui::rect(frame, "FillArea", {0, 0}, {408, 36});
    SceneObject* fill = ui::stretched(fillArea, "Fill");
    ui::image(fill, "Sprites/UI/progress_fill_blue");
    auto* slider = frame->addComponent<engine::Slider>();
    // The slider component sits on the frame but drives the rect of the stretched child, so the
    // fill has to exist before this line.
    slider->fillRect = fill->getComponent<engine::RectTransform>();
    // The bar only displays progress; the player cannot drag it.
    slider->setInteractable(false);
    slider->setValue(0.0f, false);

    // The fields are set after addComponent returns, so code that runs inside that call would
    // still find both empty.
    auto* controller = SceneObject::create("PrepareMainMgr")->addComponent<PrepareMainMgr>();
    controller->m_textTryRepeatWord = text;
    controller->m_slider = slider;
}
