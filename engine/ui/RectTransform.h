#pragma once
// Rectangle layout of a UI object in its parent's rectangle: anchors, pivot, anchored position
// and size. Units are canvas units (a 720 x 1280 canvas), y upwards. Local scale is the scene
// object's transform scale (x, y); sibling order is the object's child order.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent (anchors 0..1, no size delta).
    void stretch();
    // The rectangle's size once laid out in its parent.
    glm::vec2 size() const;
    // Sets the size whatever the anchors: the size delta that gives it.
    void setSize(glm::vec2 size);
    // The rectangle in canvas space (scales of the parents applied).
    Rect worldRect() const;
    // Where this rectangle's local origin (its pivot) sits in canvas space, and the scale
    // from local to canvas units.
    glm::vec2 worldOrigin() const;
    glm::vec2 worldScale() const;
    // The pivot's place in the world, through its canvas (Canvas::canvasToWorld); outside a
    // canvas, its canvas point at z = 0.
    glm::vec3 worldPosition() const;

    // The parent's rectangle in its own local units (pivot at the origin); the canvas when
    // the parent has no rectangle.
    Rect parentLocalRect() const;
    Rect localRect() const;
};

}  // namespace engine
