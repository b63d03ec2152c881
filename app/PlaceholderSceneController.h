#pragma once
// The controller of a scene whose screen is not built yet: it stores the scene's id, as every
// scene controller does when it starts, and nothing else.

#include <optional>

#include "engine/core/Component.h"
#include "framework/app/GameScene.h"

class PlaceholderSceneController : public engine::Component {
public:
    explicit PlaceholderSceneController(std::optional<GAME_SCENE> id) : m_id(id) {}
    void start() override;
    std::optional<GAME_SCENE> sceneId() const { return m_id; }

private:
    std::optional<GAME_SCENE> m_id;
};
