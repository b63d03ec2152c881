/*
 * Builds the shared character cell in code and registers the builder under the cell's path, which
 * is how a grid obtains its copies. The builder sets up the structure and the links between the
 * parts; sprite and marks get their state later from CharacterThumbnail::SetInfo.
 */
#include "game/menus/character/layouts/CharacterCell.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/menus/character/CharacterThumbnail.h"

namespace {

using engine::Color;
using engine::SceneObject;
namespace ui = engine::ui;

}  // namespace

void buildCharacterThumbnail(SceneObject& root) {
    root.addComponent<engine::RectTransform>()->sizeDelta = {104, 104};
    auto* picture = ui::image(&root);
    picture->preserveAspect = true;
    auto* button = root.addComponent<ButtonPointerDown>();
    button->targetGraphic = picture;

    // The marks lie over the picture without taking the tap: a locked character can still be
    // looked at and bought.
    SceneObject* lock = ui::stretched(&root, "Lock");
    // The alpha of 0.45 darkens the picture but leaves the character recognisable.
    ui::image(lock, {}, Color{0.1f, 0.1f, 0.16f, 0.45f})->raycastTarget = false;
    SceneObject* lockIcon = ui::rect(lock, "Icon", {0, 0}, {48, 48});
    ui::image(lockIcon, "Sprites/Icons/lock")->raycastTarget = false;

    SceneObject* select = ui::rect(&root, "Select", {36, 36}, {40, 40});
    ui::image(select, "Sprites/Icons/check")->raycastTarget = false;

    // The component finds its image and button itself at start, but not the marks: without these
    // two handles ApplySelect and ApplyLock would do nothing.
    auto* cell = root.addComponent<CharacterThumbnail>();
    cell->m_thumbnail = picture;
    cell->m_goSelect = select;
    cell->m_goLock = lock;
}

void registerCharacterTemplates(engine::Templates& templates) {
    templates.add(kCharacterThumbnailPath, buildCharacterThumbnail);
}
