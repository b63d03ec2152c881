/*
 * Converts between canvas units, screen pixels and world positions. The conversions rest on
 * screenArea(), which is worked out from the renderer's current output size at each call, so a
 * resize needs no notice. canvasToWorld() goes through screen pixels first and then back through
 * the camera.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::onCreate() { Runtime::current().ui().registerCanvas(this); }

Rect Canvas::screenArea() const {
    Renderer& renderer = Runtime::current().backend().renderer();
    const int sw = renderer.outputWidth(), sh = renderer.outputHeight();
    Rect area{0, 0, static_cast<float>(sw), static_cast<float>(sh)};
    if (Camera* camera = worldCamera.get()) area = camera->pixelRect(sw, sh);
    // The smaller ratio wins so that the whole canvas fits: a 1920 x 1080 output gives 0.84375, a
    // 607.5 x 1080 area and side bars of 656.25.
    float scale = std::min(area.w / kReferenceWidth, area.h / kReferenceHeight);
    float w = kReferenceWidth * scale, h = kReferenceHeight * scale;
    return Rect{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

float Canvas::screenScale() const { return screenArea().w / kReferenceWidth; }

glm::vec2 Canvas::canvasToScreen(glm::vec2 p) const {
    Rect a = screenArea();
    float s = a.w / kReferenceWidth;
    return {a.x + p.x * s, a.y + (kReferenceHeight - p.y) * s};
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 p) const {
    Rect a = screenArea();
    float s = a.w / kReferenceWidth;
    if (s <= 0) return {0, 0};
    return {(p.x - a.x) / s, kReferenceHeight - (p.y - a.y) / s};
}

Rect Canvas::canvasToScreen(const Rect& r) const {
    // A canvas rectangle starts at its lower edge and a screen one at its upper edge, hence r.y +
    // r.h.
    glm::vec2 topLeft = canvasToScreen(glm::vec2(r.x, r.y + r.h));
    float s = screenScale();
    return Rect{topLeft.x, topLeft.y, r.w * s, r.h * s};
}

glm::vec3 Canvas::canvasToWorld(glm::vec2 p) const {
    const glm::vec2 s = canvasToScreen(p);
    Renderer& renderer = Runtime::current().backend().renderer();
    const int sw = renderer.outputWidth(), sh = renderer.outputHeight();
    Camera* camera = worldCamera.get();
    if (!camera || !camera->perspective) return {s.x, static_cast<float>(sh) - s.y, 0.0f};
    const Rect r = camera->pixelRect(sw, sh);
    const float focal = camera->focalPixels(r.h);
    if (!(focal > 0.0f)) return {s.x, static_cast<float>(sh) - s.y, 0.0f};
    const float d = planeDistance;
    // Similar triangles: 100 pixels right of the viewport's centre, with focal 1000 and distance
    // 10, is 1 unit right in view space.
    const glm::vec3 view{(s.x - (r.x + r.w * 0.5f)) * d / focal, ((r.y + r.h * 0.5f) - s.y) * d / focal, d};
    return glm::vec3(glm::inverse(camera->viewMatrix()) * glm::vec4(view, 1.0f));
}

}  // namespace engine
