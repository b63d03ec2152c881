#pragma once
// Picking: a ray from a camera through a screen point, tested against the box colliders of
// the scene. The nearest box hit gives the object, its name and its tag.

#include <optional>

#include <glm/glm.hpp>

namespace engine {

class BoxCollider;
class Camera;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
};

// The ray from the camera's position through the screen pixel (x, y; y downwards) of a
// screen of width x height pixels, as its perspective view projects it.
Ray screenPointToRay(const Camera& camera, float x, float y, int width, int height);

// The camera of the object tagged "MainCamera", else the first perspective camera; null
// when there is none.
Camera* mainCamera();

// The nearest active, enabled box collider in front of the ray's origin, with no length
// limit; a ray starting inside a box hits it at distance 0.
std::optional<RaycastHit> raycast(const Ray& ray);

}  // namespace engine
