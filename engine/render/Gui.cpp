/*
 * Draws textures only while a PassScope is alive: its constructor stores the renderer in one
 * file-wide pointer and its destructor clears it.
 */
#include "engine/render/Gui.h"

namespace engine::Gui {
namespace {
Renderer* g_renderer = nullptr;
}

bool drawTexture(const Rect& screen, Texture& texture, Color tint) {
    if (!g_renderer) return false;
    g_renderer->drawTexture(texture, Rect{}, screen, tint);
    return true;
}

bool inPass() { return g_renderer != nullptr; }

PassScope::PassScope(Renderer& renderer) { g_renderer = &renderer; }
// Scopes must not nest: the pointer is cleared here, not set back to an earlier renderer.
PassScope::~PassScope() { g_renderer = nullptr; }

}  // namespace engine::Gui
