/*
 * Turns a screen point into a world ray and finds the nearest collider box along it by testing
 * each live one. Ray directions must have unit length for the reported distance to be in world
 * units. Colliders marked as triggers are hit like solid ones.
 */
#include "engine/physics/Raycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"

namespace engine {

// With a focal length of 500 pixels, a point 250 right of the viewport's centre and 250 above it
// gives the view direction (0.5, 0.5, 1).
Ray screenPointToRay(const Camera& camera, float x, float y, int width, int height) {
    const Rect r = camera.pixelRect(width, height);
    const float f = camera.focalPixels(r.h);
    // The inverse of Camera::viewToScreen at depth 1.
    const glm::vec3 view((x - (r.x + r.w * 0.5f)) / f, -(y - (r.y + r.h * 0.5f)) / f, 1.0f);
    const glm::mat4 toWorld = glm::inverse(camera.viewMatrix());
    Ray ray;
    ray.origin = glm::vec3(toWorld * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // The fourth component 0 keeps the camera's position out of the direction; the 1 above brings
    // it into the origin.
    ray.direction = glm::normalize(glm::vec3(toWorld * glm::vec4(view, 0.0f)));
    return ray;
}

Camera* mainCamera() {
    Camera* firstPerspective = nullptr;
    for (Camera* camera : ComponentList<Camera>::live()) {
        const SceneObject* o = camera->sceneObject();
        if (!o || !o->activeInHierarchy() || !camera->enabled()) continue;
        // A tagged camera wins even when it is not perspective, and may come after the first
        // perspective one, so the loop cannot stop there.
        if (o->tag() == "MainCamera") return camera;
        if (!firstPerspective && camera->perspective) firstPerspective = camera;
    }
    return firstPerspective;
}

namespace {

// Slab test; the entry distance, or none when the ray misses or the box lies behind it.
std::optional<float> hitBox(const Ray& ray, glm::vec3 lo, glm::vec3 hi) {
    // Starting at 0 gives 0 for a ray that begins inside. Along +z from 0, a box from 2 to 4 gives
    // 2; one from -4 to -2 brings tFar to -2 and is a miss.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them, so it misses unless it starts
        // between them; dividing would give infinities or NaN.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    return tNear;
}

}  // namespace

std::optional<RaycastHit> raycast(const Ray& ray) {
    std::optional<RaycastHit> best;
    for (BoxCollider* box : ComponentList<BoxCollider>::live()) {
        const SceneObject* o = box->sceneObject();
        if (!o || !o->activeInHierarchy() || !box->enabled()) continue;
        auto t = hitBox(ray, box->worldMin(), box->worldMax());
        // At equal distances the collider listed first stays.
        if (!t || (best && *t >= best->distance)) continue;
        best = RaycastHit{box, *t, ray.origin + ray.direction * *t};
    }
    return best;
}

}  // namespace engine
