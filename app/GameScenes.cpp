#include "app/GameScenes.h"

#include <string>

#include "app/PlaceholderSceneController.h"
#include "data/loading/layouts/LoadingScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/app/GameScene.h"
#include "framework/popups/layouts/PopupLayouts.h"
#include "game/play/layouts/MainScene.h"
#include "game/question/layouts/QuestionBoardLayout.h"
#include "game/world/layouts/RunnerWorldLayout.h"

void registerGameScenes(engine::Runtime& runtime) {
    registerPopupTemplates(runtime.templates());
    registerLoadingTemplates(runtime.templates());
    registerQuestionTemplates(runtime.templates());
    registerPlayTemplates(runtime.templates());
    registerRunnerWorldTemplates(runtime.templates());
    for (const GameSceneInfo& info : kGameScenes) {
        std::string name(info.sceneName);
        auto id = info.id;
        if (id == GAME_SCENE::loading) {
            runtime.scenes().registerScene(name, info.buildIndex, buildLoadingScene);
            continue;
        }
        if (id == GAME_SCENE::game) {
            runtime.scenes().registerScene(name, info.buildIndex, buildMainScene);
            continue;
        }
        // Screens not built yet: their controller only stores the scene's id.
        runtime.scenes().registerScene(name, info.buildIndex, [name, id](engine::Scene&) {
            engine::SceneObject::create(name + "Controller")->addComponent<PlaceholderSceneController>(id);
        });
    }
}
