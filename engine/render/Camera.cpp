/*
 * Projects world points to screen pixels: the object's world matrix is stripped of scale and
 * inverted into a view matrix, then the perspective divide maps the result into the camera's
 * viewport.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/ComponentList.h"
#include "engine/ui/Canvas.h"

namespace engine {

Camera::Camera() { ComponentList<Camera>::add(this); }

glm::mat4 Camera::viewMatrix() const {
    const SceneObject* o = sceneObject();
    if (!o) return glm::mat4(1.0f);
    glm::mat4 m = o->worldMatrix();
    // Keep rotation and position only.
    for (int c = 0; c < 3; ++c) {
        glm::vec3 axis(m[c]);
        float len = glm::length(axis);
        if (len > 1e-6f) m[c] = glm::vec4(axis / len, 0.0f);
    }
    return glm::inverse(m);
}

void Camera::setDrawAfterCanvas(Canvas* canvas) {
    m_canvas = canvas;
    // Remembered apart from the handle, so that a canvas that has since gone can be told from none
    // ever being set.
    m_afterCanvas = canvas != nullptr;
}

Canvas* Camera::afterCanvas() const { return m_afterCanvas ? m_canvas.get() : nullptr; }

float Camera::focalPixels(float viewportHeight) const {
    // The clamp keeps the tangent above zero and finite. At 60 degrees and a height of 800 the
    // result is 400 / tan(30), about 693 pixels.
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return 0.5f * viewportHeight / std::tan(glm::radians(fov) * 0.5f);
}

std::optional<glm::vec3> Camera::viewToScreen(glm::vec3 v, int w, int h) const {
    // Written as a negation so that NaN is refused too; the second test protects the division when
    // nearClip is zero or negative.
    if (!(v.z >= nearClip) || v.z <= 0.0f) return std::nullopt;
    Rect r = pixelRect(w, h);
    float f = focalPixels(r.h);
    return glm::vec3(r.x + r.w * 0.5f + v.x * f / v.z, r.y + r.h * 0.5f - v.y * f / v.z, v.z);
}

std::optional<glm::vec3> Camera::worldToScreen(glm::vec3 world, int w, int h) const {
    glm::vec4 v = viewMatrix() * glm::vec4(world, 1.0f);
    return viewToScreen(glm::vec3(v), w, h);
}

}  // namespace engine
