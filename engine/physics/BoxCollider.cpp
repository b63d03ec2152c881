/*
 * Registers each collider in the component list that raycasts and character moves walk, and
 * computes its world box afresh on each call from the object's position and the scales up its
 * parent chain.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ComponentList.h"

namespace engine {
namespace {
// Position and scale of the whole parent chain; rotation is ignored on purpose.
void placement(const SceneObject* o, glm::vec3& position, glm::vec3& scale) {
    position = o ? o->worldPosition() : glm::vec3(0.0f);
    scale = glm::vec3(1.0f);
    for (; o; o = o->parent()) scale *= o->transform().localScale;
}
}  // namespace

BoxCollider::BoxCollider() { ComponentList<BoxCollider>::add(this); }

glm::vec3 BoxCollider::worldMin() const {
    glm::vec3 p, s;
    placement(sceneObject(), p, s);
    // The absolute value keeps minimum below maximum under mirroring: position 10, center 1, size
    // 2, scale -3 give 4 to 10.
    glm::vec3 c = p + center * s, half = glm::abs(size * s) * 0.5f;
    return c - half;
}

glm::vec3 BoxCollider::worldMax() const {
    glm::vec3 p, s;
    placement(sceneObject(), p, s);
    glm::vec3 c = p + center * s, half = glm::abs(size * s) * 0.5f;
    return c + half;
}

}  // namespace engine
