#include "game/course/layouts/SelectLevelScene.h"

#include "engine/core/SceneObject.h"

// Placeholder body; the course screen fills it in.
void buildSelectLevelScene(engine::Scene&) {
    engine::SceneObject::create("SelectLevelController");
}
