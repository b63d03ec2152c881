#pragma once
// The light, sky and fog of a world. One per scene is used (the first live one).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class WorldEnvironment : public Component {
public:
    WorldEnvironment();

    Color skyTop = Color::rgba8(92, 148, 222);
    Color skyHorizon = Color::rgba8(200, 224, 246);
    Color fogColor = Color::rgba8(200, 224, 246);
    float fogStart = 45.0f, fogEnd = 140.0f;
    glm::vec3 sunDirection{-0.4f, -1.0f, 0.5f};  // the way the light travels
    Color sunColor = Color::rgba8(255, 248, 232);
    Color ambientColor = Color::rgba8(110, 118, 135);

    // The first live, active and enabled environment; null when the scene has none.
    static WorldEnvironment* current();
};

}  // namespace engine
