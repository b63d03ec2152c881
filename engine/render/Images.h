#pragma once
// Images and sprites from the resource store (PNG, JPEG, SVG through SDL_image), cached by
// path for the run.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A region of a texture. Its size in canvas units is the region's pixel size divided by
// pixelsPerUnit (1 for every sprite of the game).
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;  // pixel region; empty means the whole texture
    float pixelsPerUnit = 1.0f;
    std::string name;

    float width() const { return (rect.w > 0 ? rect.w : static_cast<float>(texture ? texture->width() : 0)) / pixelsPerUnit; }
    float height() const { return (rect.h > 0 ? rect.h : static_cast<float>(texture ? texture->height() : 0)) / pixelsPerUnit; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

class Images {
public:
    // Null, without a log line, when the path names no image (callers log their own texts).
    SpriteRef sprite(std::string_view resourcePath);
    std::size_t cached() const { return m_cache.size(); }
    void clear() { m_cache.clear(); }

    static Images& shared();

private:
    std::map<std::string, SpriteRef, std::less<>> m_cache;
};

}  // namespace engine
