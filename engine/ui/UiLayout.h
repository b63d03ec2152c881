#pragma once
// The layout arithmetic shared by rectangles and the UI system: where a UI object sits in
// canvas space, given where its parent sits.

#include <glm/vec2.hpp>

#include "engine/render/Color.h"

namespace engine {
class SceneObject;
}

namespace engine::ui_layout {

struct Frame {
    glm::vec2 origin;  // canvas position of the object's pivot
    glm::vec2 scale;   // canvas units per local unit
    Rect local;        // the object's rectangle relative to its pivot, in local units
};

Frame canvasFrame();
Frame childFrame(const SceneObject* object, const Frame& parent);
// Walks up to the canvas (or the root).
Frame frameOf(const SceneObject* object);
Rect toWorld(const Frame& frame);

}  // namespace engine::ui_layout
