#pragma once
// A camera: where on the screen its view goes (a viewport in fractions of the screen, origin
// bottom-left as the screen-fitting code reckons) and in which order cameras draw. A
// perspective camera also draws the world: it sits at its object's world position and looks
// along its local +z (x right, y up, left-handed). A camera limited to some layers and tied to
// a canvas draws those layers right after that canvas instead of before every canvas: a 3D
// picture inside a menu.

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {

class Canvas;

class Camera : public Component {
public:
    Camera();

    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    Color background = Color::black();
    bool perspective = false;   // true: draws the world through this camera
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f, farClip = 200.0f;
    // One bit per scene-object layer (0 to 31): a mesh or particle emitter is drawn when the
    // bit of its object's layer is set.
    std::uint32_t cullingMask = ~0u;
    // False: no sky and no background, only the world over what is drawn already.
    bool drawBackground = true;

    static constexpr std::uint32_t layerBit(int layer) {
        return layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0u;
    }
    bool drawsLayer(int layer) const { return (cullingMask & layerBit(layer)) != 0; }

    // Draws right after `canvas` (null: with the world, before every canvas). Once that
    // canvas is gone the camera draws nothing.
    void setDrawAfterCanvas(Canvas* canvas);
    bool drawsAfterCanvas() const { return m_afterCanvas; }
    Canvas* afterCanvas() const;

    // Screen pixels (y downwards) of the viewport on a screen of the given size.
    Rect pixelRect(int screenWidth, int screenHeight) const {
        return Rect{viewport.x * screenWidth, (1.0f - viewport.y - viewport.h) * screenHeight, viewport.w * screenWidth,
                    viewport.h * screenHeight};
    }

    // World -> camera space (the object's scale does not distort the view).
    glm::mat4 viewMatrix() const;
    // Camera space -> screen pixels of the viewport on a screen of w x h: x, y and the depth
    // along the view axis. Null nearer than nearClip (behind the camera included).
    std::optional<glm::vec3> viewToScreen(glm::vec3 view, int w, int h) const;
    // Screen pixel (y down) and depth of a world point on a screen of w x h; null behind the
    // camera or nearer than nearClip.
    std::optional<glm::vec3> worldToScreen(glm::vec3 world, int w, int h) const;
    // Focal length in pixels for a viewport of the given height.
    float focalPixels(float viewportHeight) const;

private:
    Handle<Canvas> m_canvas;
    bool m_afterCanvas = false;
};

}  // namespace engine
