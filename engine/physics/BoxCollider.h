#pragma once
// A static box that character controllers run into: axis-aligned in world space (object world
// position and scale; rotation ignored).

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider();

    glm::vec3 center{0.0f};  // local offset
    glm::vec3 size{1.0f};    // full extents in local units
    bool isTrigger = false;  // reported to controllers that touch it, never blocks

    // World-space minimum and maximum corners.
    glm::vec3 worldMin() const;
    glm::vec3 worldMax() const;
};

}  // namespace engine
