#include "game/menus/layouts/StageSectionScene.h"

#include "engine/core/SceneObject.h"

// Placeholder bodies; the stage screen fills them in.
void buildStageSectionScene(engine::Scene&) {
    engine::SceneObject::create("StageSectionController");
}
void registerStageSectionTemplates(engine::Templates&) {}
