/*
 * Implements textures with editable pixels and the renderer that draws them through SDL. A Texture
 * owns a CPU surface and at most one GPU copy, which gpuTexture makes when drawTexture or
 * drawGeometry first needs it. Pixel writes change the surface and raise a version number, and the
 * next draw sees the difference and uploads again. A global, mutex-guarded set lists the live
 * textures, so forgetRenderer can drop the GPU copies of a renderer that goes away.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {
// Clamps, then rounds to nearest by adding a half before the cast: 0.5 gives 127.5 + 0.5 = 128,
// and 1.7 gives 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_FRect toSdl(const Rect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }
}  // namespace

namespace {
// Every texture, so a renderer that goes away can clear the copies it owned.
std::mutex& registryMutex() {
    // A function-local static is built on first use, so textures made during static initialisation
    // find it ready.
    static std::mutex m;
    return m;
}
std::set<Texture*>& registry() {
    static std::set<Texture*> r;
    return r;
}
}  // namespace

// Takes ownership of the surface. A null one is accepted and leaves the size at 0 x 0.
Texture::Texture(SDL_Surface* surface, std::string name) : m_surface(surface), m_name(std::move(name)) {
    if (m_surface) {
        m_width = m_surface->w;
        m_height = m_surface->h;
    }
    std::lock_guard lock(registryMutex());
    registry().insert(this);
}

// Leaves the registry first, so forgetRenderer cannot reach a texture whose members are being
// released.
Texture::~Texture() {
    {
        std::lock_guard lock(registryMutex());
        registry().erase(this);
    }
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_surface) SDL_FreeSurface(m_surface);
}

std::shared_ptr<Texture> Texture::create(int width, int height, std::string name) {
    if (width < 1 || height < 1) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::error(fmt::format("Texture {}x{} could not be made: {}", width, height, SDL_GetError()));
        return nullptr;
    }
    SDL_FillRect(s, nullptr, 0);
    return std::make_shared<Texture>(s, std::move(name));
}

// SDL destroys a renderer's textures along with it, so the pointers are only cleared here. Without
// this call, the destructor or the next gpuTexture would destroy a texture that is already gone.
void Texture::forgetRenderer(SDL_Renderer* renderer) {
    std::lock_guard lock(registryMutex());
    for (Texture* t : registry())
        if (t->m_owner == renderer) {
            t->m_texture = nullptr;
            t->m_owner = nullptr;
        }
}

// Reuses the copy only if both renderer and version match. There is room for one copy, so drawing
// the same texture with two renderers in turn uploads it again at each switch.
SDL_Texture* Texture::gpuTexture(SDL_Renderer* renderer) {
    if (m_texture && m_owner == renderer && m_gpuVersion == m_version) return m_texture;
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = m_surface ? SDL_CreateTextureFromSurface(renderer, m_surface) : nullptr;
    // Without blending, the image's own alpha and the alpha tint of drawTexture would have no
    // effect.
    if (m_texture) SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    m_owner = renderer;
    // Recorded even when the upload failed; the null m_texture still makes the next call try
    // again.
    m_gpuVersion = m_version;
    return m_texture;
}

// Pixel access relies on this format: one 32-bit value per pixel with alpha in the top byte, then
// red, green and blue. The version stays as it is, because converting needs no new upload.
bool Texture::ensureArgb() {
    if (!m_surface) return false;
    if (m_surface->format->format == SDL_PIXELFORMAT_ARGB8888) return true;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) {
        Log::error(fmt::format("Texture {} has no readable pixels: {}", m_name, SDL_GetError()));
        return false;
    }
    // A pointer taken earlier from surface() is no longer valid after this.
    SDL_FreeSurface(m_surface);
    m_surface = converted;
    return true;
}

Color Texture::getPixel(int x, int y) const {
    auto block = getPixels(x, y, 1, 1);
    return block.empty() ? Color::clear() : block.front();
}

std::vector<Color> Texture::getPixels(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    // Filled with transparent black up front, so pixels skipped below, or all of them when there
    // is no surface, keep that value.
    std::vector<Color> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color::clear());
    // Reading converts a loaded image once; its pixels stay the same.
    if (!const_cast<Texture*>(this)->ensureArgb()) return out;
    const auto* base = static_cast<const std::uint8_t*>(m_surface->pixels);
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= m_height) continue;
        // The surface stores its top row first, while ty counts from the bottom: with a height of
        // 4, ty 0 reads surface row 3. Rows are stepped by pitch in bytes, since SDL may pad them.
        const auto* line = reinterpret_cast<const std::uint32_t*>(base + (m_height - 1 - ty) * m_surface->pitch);
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= m_width) continue;
            const std::uint32_t p = line[tx];
            // The index follows the requested block, not the texture: with w = 3, row 1 and col 2
            // give entry 5, even if earlier pixels were skipped.
            out[static_cast<std::size_t>(row) * w + col] =
                Color::rgba8(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24));
        }
    }
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    if (w <= 0 || h <= 0) return;
    // Checked before anything is written, so a short block leaves the texture untouched; extra
    // colours are ignored.
    if (colors.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        Log::error(fmt::format("Texture {}: {} colours for a block of {}x{}", m_name, colors.size(), w, h));
        return;
    }
    if (!ensureArgb()) return;
    auto* base = static_cast<std::uint8_t*>(m_surface->pixels);
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= m_height) continue;
        auto* line = reinterpret_cast<std::uint32_t*>(base + (m_height - 1 - ty) * m_surface->pitch);
        for (int col = 0; col < w; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= m_width) continue;
            const Color& c = colors[static_cast<std::size_t>(row) * w + col];
            // The same packing that getPixels unpacks. Rounding to 8 bits means 0.5 reads back as
            // 128/255.
            line[tx] = (std::uint32_t{channel(c.a)} << 24) | (std::uint32_t{channel(c.r)} << 16) |
                       (std::uint32_t{channel(c.g)} << 8) | std::uint32_t{channel(c.b)};
        }
    }
    // Makes the stored m_gpuVersion lag, so gpuTexture rebuilds its copy at the next draw. One
    // block costs one upload, while many setPixel calls each go through the whole path.
    ++m_version;
}

void Texture::setPixel(int x, int y, Color color) { setPixels(x, y, 1, 1, {color}); }

bool Texture::savePng(const std::filesystem::path& path) const {
    if (!m_surface) {
        Log::error(fmt::format("Texture {} has no pixels to write", m_name));
        return false;
    }
    return writePngAtomic(m_surface, path);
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
    // Tested before gpuTexture, so an invisible draw neither uploads the image nor counts as a
    // draw call.
    if (tint.a <= 0.0f) return;
    SDL_Texture* t = texture.gpuTexture(m_renderer);
    if (!t) return;
    // The tint is state kept on the SDL texture, so it is set on each draw to replace what the
    // previous one left.
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    SDL_FRect d = toSdl(dst);
    SDL_RenderCopyF(m_renderer, t, (src.w > 0 && src.h > 0) ? &s : nullptr, &d);
    ++m_drawCalls;
}

void SdlRenderer::drawGeometry(Texture* texture, const Vertex2D* vertices, int count) {
    // Drops an incomplete last triangle: 8 vertices become 6, and 2 become 0, which returns below.
    count -= count % 3;
    if (!vertices || count <= 0) return;
    SDL_Texture* t = texture ? texture->gpuTexture(m_renderer) : nullptr;
    if (t) {
        // Tints of drawTexture stay on the texture; the vertex colours carry the tint here.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // Keeps its capacity between calls, so a steady load of triangles does not allocate each time.
    thread_local std::vector<SDL_Vertex> converted;
    converted.resize(static_cast<std::size_t>(count));
    // A textured draw is always blended, because the image may hold transparent pixels even when
    // each vertex alpha is 255.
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
    // Counts the trimmed number, so leftover vertices are not included.
    countGeometry(count);
}

void SdlRenderer::setClip(const Rect* clip) {
    // Null turns clipping off; otherwise the rectangle stays in force for later draws until the
    // next call.
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
    SDL_RenderSetClipRect(m_renderer, &r);
}

}  // namespace engine
