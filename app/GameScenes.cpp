#include "app/GameScenes.h"

#include <string>

#include "app/PlaceholderSceneController.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/app/GameScene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/popups/layouts/PopupLayouts.h"

void registerGameScenes(engine::Runtime& runtime) {
    registerPopupTemplates(runtime.templates());
    for (const GameSceneInfo& info : kGameScenes) {
        std::string name(info.sceneName);
        auto id = info.id;
        runtime.scenes().registerScene(name, info.buildIndex, [name, id](engine::Scene&) {
            // The loading scene carries the persistent managers placed there.
            if (id == GAME_SCENE::loading) engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
            engine::SceneObject::create(name + "Controller")->addComponent<PlaceholderSceneController>(id);
        });
    }
}
