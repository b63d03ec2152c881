#pragma once
// Holds the id of the scene shown now; each scene's controller stores its id when it starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/app/GameScene.h"

class SceneControlManager : public engine::Component {
public:
    static SceneControlManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;

    GAME_SCENE nowScene() const { return m_nowScene; }
    void nowScene(GAME_SCENE scene) { m_nowScene = scene; }

    static inline engine::Handle<SceneControlManager> m_instatnce;
    GAME_SCENE m_nowScene = GAME_SCENE::loading;
};
