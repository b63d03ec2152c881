#pragma once
// A camera: where on the screen its view goes (a viewport in fractions of the screen, origin
// bottom-left as the screen-fitting code reckons) and in which order cameras draw.

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Camera : public Component {
public:
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    Color background = Color::black();
    // Screen pixels (y downwards) of the viewport on a screen of the given size.
    Rect pixelRect(int screenWidth, int screenHeight) const {
        return Rect{viewport.x * screenWidth, (1.0f - viewport.y - viewport.h) * screenHeight, viewport.w * screenWidth,
                    viewport.h * screenHeight};
    }
};

}  // namespace engine
