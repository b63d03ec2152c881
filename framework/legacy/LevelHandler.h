#pragma once
// The game handler's companion: carries the screen fader and remembers the scene that was left.
// Made only by the game handler's scene change or the screen-to-GUI transform; nothing sets its
// matrices, so they stay all zero.

#include <string>

#include <glm/mat4x4.hpp>

#include "engine/core/Handle.h"
#include "framework/core/UniqueComponent.h"
#include "framework/fading/ScreenFader.h"

class LevelHandler : public UniqueComponent<LevelHandler> {
public:
    void onCreate() override;
    void update() override;

    glm::mat4 defaultMatrix{0.0f};
    glm::mat4 guiMatrix{0.0f};
    glm::mat4 revertMatrix{0.0f};
    std::string prevLevelName;
    engine::Handle<ScreenFader> screenFader;
};
