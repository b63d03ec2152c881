#include "game/play/layouts/MainScene.h"

#include "engine/core/SceneObject.h"
#include "game/play/GameControlMgr.h"
#include "game/question/layouts/QuestionBoardLayout.h"
#include "game/world/layouts/RunnerWorldLayout.h"

// Placeholder body; the game controller's layout fills it in.
void buildMainScene(engine::Scene& scene) {
    engine::SceneObject::create("GameControlMgr")->addComponent<GameControlMgr>();
    buildRunnerWorld(scene);
}
void registerPlayTemplates(engine::Templates&) {}
