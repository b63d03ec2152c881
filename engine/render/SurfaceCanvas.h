#pragma once
// Drawing into main memory: SDL's software renderer over a surface. Needs no display, so a
// headless run can still take real pictures of its frames.

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SurfaceCanvas {
public:
    SurfaceCanvas(int width, int height);
    ~SurfaceCanvas();
    SurfaceCanvas(const SurfaceCanvas&) = delete;
    SurfaceCanvas& operator=(const SurfaceCanvas&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Only while ok().
    Renderer& renderer() { return *m_sdl; }
    SDL_Surface* surface() const { return m_surface; }
    // Opaque black, as a window starts each frame.
    void begin();
    bool writePng(const std::filesystem::path& path, int width = 0, int height = 0) const;

private:
    int m_width, m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_sdl;
};

}  // namespace engine
