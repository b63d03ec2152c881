/*
 * Works out a rectangle's size from its anchors and its parent's rectangle, and its canvas place
 * from frameOf(). Results are not stored here, so changed fields count at the next call.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {
using namespace ui_layout;

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Rect RectTransform::parentLocalRect() const {
    const SceneObject* parent = sceneObject() ? sceneObject()->parent() : nullptr;
    return frameOf(parent).local;
}

glm::vec2 RectTransform::size() const {
    Rect p = parentLocalRect();
    // Anchors 0 to 1 in a 720 wide parent with a size delta of -40 give 680; equal anchors leave
    // just the size delta.
    return (anchorMax - anchorMin) * glm::vec2(p.w, p.h) + sizeDelta;
}

void RectTransform::setSize(glm::vec2 size) {
    Rect p = parentLocalRect();
    sizeDelta = size - (anchorMax - anchorMin) * glm::vec2(p.w, p.h);
}

Rect RectTransform::localRect() const {
    glm::vec2 s = size();
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const { return toWorld(frameOf(sceneObject())); }
glm::vec2 RectTransform::worldOrigin() const { return frameOf(sceneObject()).origin; }
glm::vec2 RectTransform::worldScale() const { return frameOf(sceneObject()).scale; }

glm::vec3 RectTransform::worldPosition() const {
    const glm::vec2 origin = worldOrigin();
    // The search starts at the object itself, and the nearest canvas upwards decides.
    for (const SceneObject* o = sceneObject(); o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>()) return canvas->canvasToWorld(origin);
    return {origin, 0.0f};
}

}  // namespace engine
