#include "app/GameScenes.h"

#include <string>

#include "app/PlaceholderSceneController.h"
#include "data/loading/layouts/LoadingScene.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/app/GameScene.h"
#include "framework/popups/layouts/PopupLayouts.h"

void registerGameScenes(engine::Runtime& runtime) {
    registerPopupTemplates(runtime.templates());
    registerLoadingTemplates(runtime.templates());
    for (const GameSceneInfo& info : kGameScenes) {
        std::string name(info.sceneName);
        auto id = info.id;
        if (id == GAME_SCENE::loading) {
            runtime.scenes().registerScene(name, info.buildIndex, buildLoadingScene);
            continue;
        }
        // Screens not built yet: their controller only stores the scene's id.
        runtime.scenes().registerScene(name, info.buildIndex, [name, id](engine::Scene&) {
            engine::SceneObject::create(name + "Controller")->addComponent<PlaceholderSceneController>(id);
        });
    }
}
