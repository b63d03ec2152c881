#include "game/story/layouts/StoryScenes.h"

#include "engine/core/SceneObject.h"

// Placeholder bodies; the story scenes fill them in.
void buildPrologueScene(engine::Scene&) {
    engine::SceneObject::create("PrologueController");
}
void buildEndingScene(engine::Scene&) {
    engine::SceneObject::create("EndingController");
}
