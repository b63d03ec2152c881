#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_FRect toSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : m_surface(surface), m_name(std::move(name)) {
    if (m_surface) {
        m_width = m_surface->w;
        m_height = m_surface->h;
    }
}

Texture::~Texture() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_surface) SDL_FreeSurface(m_surface);
}

SDL_Texture* Texture::gpuTexture(SDL_Renderer* renderer) {
    if (m_texture && m_owner == renderer) return m_texture;
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = m_surface ? SDL_CreateTextureFromSurface(renderer, m_surface) : nullptr;
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    m_owner = renderer;
    return m_texture;
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

void SdlRenderer::clear(Color c) {
    SDL_SetRenderDrawColor(m_renderer, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::fillRect(const Rect& dst, Color c) {
    if (c.a <= 0.0f) return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_FRect r = toSdl(dst);
    SDL_RenderFillRectF(m_renderer, &r);
    ++m_drawCalls;
}

void SdlRenderer::drawTexture(Texture& texture, const Rect& src, const Rect& dst, Color tint) {
    if (tint.a <= 0.0f) return;
    SDL_Texture* t = texture.gpuTexture(m_renderer);
    if (!t) return;
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    SDL_FRect d = toSdl(dst);
    SDL_RenderCopyF(m_renderer, t, (src.w > 0 && src.h > 0) ? &s : nullptr, &d);
    ++m_drawCalls;
}

void SdlRenderer::drawGeometry(Texture* texture, const Vertex2D* vertices, int count) {
    count -= count % 3;
    if (!vertices || count <= 0) return;
    SDL_Texture* t = texture ? texture->gpuTexture(m_renderer) : nullptr;
    if (t) {
        // Tints of drawTexture stay on the texture; the vertex colours carry the tint here.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    thread_local std::vector<SDL_Vertex> converted;
    converted.resize(static_cast<std::size_t>(count));
    bool opaque = t == nullptr;
    for (int i = 0; i < count; ++i) {
        const Vertex2D& v = vertices[i];
        const Uint8 a = channel(v.color.a);
        opaque = opaque && a == 255;
        converted[static_cast<std::size_t>(i)] =
            SDL_Vertex{SDL_FPoint{v.x, v.y}, SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b), a},
                       SDL_FPoint{v.u, v.v}};
    }
    // Opaque colour needs no blending, which the software renderer does per pixel.
    SDL_SetRenderDrawBlendMode(m_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, t, converted.data(), count, nullptr, 0);
    countGeometry(count);
}

void SdlRenderer::setClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
    SDL_RenderSetClipRect(m_renderer, &r);
}

}  // namespace engine
