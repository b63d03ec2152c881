/*
 * Places UI objects in canvas space by composing frames from the canvas downwards. frameOf()
 * recurses up to a canvas or the root and applies childFrame() on the way back, and toWorld()
 * turns the result into a canvas rectangle.
 */
#include "engine/ui/UiLayout.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_layout {

Frame canvasFrame() {
    return Frame{{Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2},
                 {1.0f, 1.0f},
                 {-Canvas::kReferenceWidth / 2, -Canvas::kReferenceHeight / 2, Canvas::kReferenceWidth,
                  Canvas::kReferenceHeight}};
}

Frame childFrame(const SceneObject* object, const Frame& parent) {
    glm::vec2 localScale(object->transform().localScale.x, object->transform().localScale.y);
    if (auto* rt = object->getComponent<RectTransform>()) {
        glm::vec2 parentMin(parent.local.x, parent.local.y);
        glm::vec2 parentSize(parent.local.w, parent.local.h);
        glm::vec2 anchorRef = glm::mix(rt->anchorMin, rt->anchorMax, rt->pivot);
        // With a parent 200 wide starting at -100, anchors and pivot at 0.5 and position 10, the
        // pivot lands at -100 + 100 + 10 = 10.
        glm::vec2 pivotPos = parentMin + anchorRef * parentSize + rt->anchoredPosition;
        glm::vec2 size = (rt->anchorMax - rt->anchorMin) * parentSize + rt->sizeDelta;
        return Frame{parent.origin + parent.scale * pivotPos, parent.scale * localScale,
                     {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y}};
    }
    glm::vec2 pos(object->transform().localPosition.x, object->transform().localPosition.y);
    // Without a rectangle of its own the object passes on its parent's, so children still have
    // something to anchor to.
    return Frame{parent.origin + parent.scale * pos, parent.scale * localScale, parent.local};
}

Frame frameOf(const SceneObject* object) {
    if (!object || object->getComponent<Canvas>()) return canvasFrame();
    return childFrame(object, frameOf(object->parent()));
}

Rect toWorld(const Frame& f) {
    float x0 = f.origin.x + f.scale.x * f.local.x, x1 = f.origin.x + f.scale.x * (f.local.x + f.local.w);
    float y0 = f.origin.y + f.scale.y * f.local.y, y1 = f.origin.y + f.scale.y * (f.local.y + f.local.h);
    // A negative scale swaps the corners, so they are sorted to keep the size positive.
    return Rect{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}


}  // namespace engine::ui_layout
