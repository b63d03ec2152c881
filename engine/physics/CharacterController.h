#pragma once
// A character that moves by explicit motions and slides along static boxes. Its collision shape
// is a box 2 radius x height x 2 radius around `center`, swept per axis (y, then x, then z).

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class BoxCollider;
class SceneObject;

struct ControllerHit {
    SceneObject* other;
    BoxCollider* collider;
    glm::vec3 normal;         // from the box towards the controller
    glm::vec3 moveDirection;  // the normalised motion of the move
};

class CharacterController : public Component {
public:
    float height = 1.6f, radius = 0.3f;
    glm::vec3 center{0.0f, 0.8f, 0.0f};
    float skinWidth = 0.01f;

    // Moves the object by `motion` (world units), sliding along static boxes; reports each box
    // touched during this move once, after the move.
    void move(glm::vec3 motion);
    // The last move was stopped moving down.
    bool isGrounded() const { return m_grounded; }
    // Disabled: moves freely, no hits, no grounding against others.
    bool colliderEnabled() const { return m_colliderEnabled; }
    void setColliderEnabled(bool enabled) { m_colliderEnabled = enabled; }
    std::function<void(const ControllerHit&)> onControllerHit;

    // World-space corners of the controller's box at its current position.
    glm::vec3 worldMin() const;
    glm::vec3 worldMax() const;

private:
    bool m_grounded = false;
    bool m_colliderEnabled = true;
};

}  // namespace engine
