#include "game/speech/layouts/PrepareMainScene.h"

#include "engine/core/SceneObject.h"

// Placeholder body; the preparation scene fills it in.
void buildPrepareMainScene(engine::Scene&) {
    engine::SceneObject::create("PrepareMainController");
}
