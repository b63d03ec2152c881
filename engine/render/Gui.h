#pragma once
// The immediate-mode drawing pass: components' onGUI runs after the world and the canvases,
// ordered by their guiDepth (higher first, so a lower depth ends up in front).

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine::Gui {

// Inside onGUI: the texture stretched over a screen rectangle (pixels, y downwards). False,
// drawing nothing, outside the pass.
bool drawTexture(const Rect& screen, Texture& texture, Color tint = Color::white());
bool inPass();

// The runtime marks the pass.
class PassScope {
public:
    explicit PassScope(Renderer& renderer);
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

}  // namespace engine::Gui
