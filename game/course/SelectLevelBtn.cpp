/*
 * Swaps the sprite of the Image beside the button; an unset sprite or a missing Image leaves the
 * current face as it is.
 */
#include "game/course/SelectLevelBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace {

void show(engine::Component* button, const engine::SpriteRef& sprite) {
    if (!sprite) return;
    if (auto* image = button->sceneObject()->getComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void SelectLevelBtn::start() { show(this, m_spriteNormal); }

void SelectLevelBtn::OnClicked() { show(this, m_spriteClicked); }
