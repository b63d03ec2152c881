/*
 * Pairs an SDL surface with a software renderer that draws into it; when either cannot be made,
 * m_renderer stays null, begin does nothing and writePng returns false.
 */
#include "engine/render/SurfaceCanvas.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"

namespace engine {

SurfaceCanvas::SurfaceCanvas(int width, int height) : m_width(width), m_height(height) {
    if (width < 1 || height < 1) return;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_renderer) {
        Log::error(fmt::format("Software renderer {}x{} could not start: {}", width, height, SDL_GetError()));
        return;
    }
    m_sdl = std::make_unique<SdlRenderer>(m_renderer);
}

SurfaceCanvas::~SurfaceCanvas() {
    // Teardown runs against construction: the wrapper goes before the renderer it uses, and the
    // surface goes last.
    m_sdl.reset();
    if (m_renderer) {
        Texture::forgetRenderer(m_renderer);
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SurfaceCanvas::begin() {
    if (!m_renderer) return;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

bool SurfaceCanvas::writePng(const std::filesystem::path& path, int width, int height) const {
    if (!m_renderer) return false;
    // SDL may queue draw commands, so they are flushed before the surface's pixels are read.
    SDL_RenderFlush(m_renderer);
    return writePngAtomic(m_surface, path, width, height);
}

}  // namespace engine
