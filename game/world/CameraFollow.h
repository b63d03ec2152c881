#pragma once
// Trails the runner: keeps the offset the camera had from it at start, easing towards it in the
// late pass so that the runner has already moved this frame.

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/ComponentBase.h"

class CameraFollow : public ComponentBase {
public:
    void start() override;
    void lateUpdate() override;

    glm::vec3 diff{0.0f};  // runner position minus camera position at start
    engine::Handle<engine::SceneObject> target;
    float followSpeed = 8.0f;
};
