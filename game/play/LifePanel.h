#pragma once
// The runner's lives as a row of icons.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class LifePanel : public engine::Component {
public:
    // Icon i is shown while i < life.
    void UpdateLife(int life);

    std::vector<engine::Handle<engine::SceneObject>> icons;
};
