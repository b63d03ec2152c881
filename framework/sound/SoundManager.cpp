#include "framework/sound/SoundManager.h"

#include "engine/core/SceneObject.h"

void SoundManager::onCreate() {
    if (!setInstance()) return;
    GetPlayer("music");
    GetPlayer("voice");
    GetPlayer("effect");
}

SoundPlayer* SoundManager::GetPlayer(const std::string& name) {
    auto it = players.find(name);
    if (it != players.end())
        if (SoundPlayer* player = it->second.get()) return player;
    // The pool must be ready when this returns, even inside a scene or template build.
    engine::Runtime::ImmediateCreation now(engine::Runtime::current());
    engine::SceneObject* object = engine::SceneObject::create(name, sceneObject());
    SoundPlayer* player = object->addComponent<SoundPlayer>();
    players[name] = player;
    return player;
}
