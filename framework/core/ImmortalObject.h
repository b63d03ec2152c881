#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

// Keeps its scene object across scene loads.
class ImmortalObject : public engine::Component {
public:
    void onCreate() override { sceneObject()->dontDestroyOnLoad(); }
};
