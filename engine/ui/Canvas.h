#pragma once
// The root of a UI tree: a 720 x 1280 reference area, scaled uniformly into the screen (or into
// its camera's viewport) with bars on the free sides. Canvases draw in sorting order.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {

class Camera;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    int sortingOrder = 0;
    // The camera whose viewport the canvas fills; none: the whole screen.
    Handle<Camera> worldCamera;
    // With a perspective worldCamera the canvas stands this far in front of it, facing it, so
    // its points have places in the world (a model can stand beside a picture).
    float planeDistance = 10.0f;

    void onCreate() override;

    // The screen area (pixels, y downwards) the canvas is fitted into, and the fit itself.
    Rect screenArea() const;
    float screenScale() const;
    // Canvas units (y upwards) to screen pixels (y downwards), and back.
    glm::vec2 canvasToScreen(glm::vec2 p) const;
    glm::vec2 screenToCanvas(glm::vec2 p) const;
    Rect canvasToScreen(const Rect& r) const;
    // Where a canvas point lies in the world: on the canvas plane in front of a perspective
    // worldCamera; otherwise its screen pixel, y upwards, at z = 0.
    glm::vec3 canvasToWorld(glm::vec2 p) const;
};

}  // namespace engine
