/*
 * Declares the desktop backend: it holds the SDL window, the SDL renderer and the surface of the
 * last frame as raw pointers that start null. SDL's own types are only named here, so including
 * this header does not pull in SDL's.
 */
#pragma once
// A real window with SDL2: a renderer (hardware, else software, so it runs under Xvfb),
// keyboard, focus and minimise events, and a screenshot of the last frame.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlBackend final : public Backend {
public:
    SdlBackend(int width = 450, int height = 800, std::string title = "Lexidash");
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    bool headless() const override { return false; }
    bool open(Runtime& runtime) override;
    void close() override;
    double advanceClock() override;
    void pollEvents(Runtime& runtime) override;
    void beginDraw() override;
    void endDraw() override;
    void setScreenshotPath(const std::filesystem::path& path) override { m_screenshotPath = path; }
    void setFullScreen(bool fullScreen) override;

    // Two functions share this name and constness picks one: a non-const SdlBackend yields the
    // engine's Renderer, a const one the raw SDL_Renderer pointer below.
    Renderer& renderer() override;
    void setTextInput(bool on) override;
    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }

private:
    float toPixels(int windowCoordinate) const;

    int m_width, m_height;
    std::string m_title;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_lastFrame = nullptr;
    // Only stored by setScreenshotPath(); setting it draws and writes nothing by itself.
    std::filesystem::path m_screenshotPath;
    unsigned long long m_start = 0;
    unsigned long long m_frameStart = 0;
    bool m_vsync = false;
    std::unique_ptr<SdlRenderer> m_sdlRenderer;
    // Held by value, so it exists before any window does; its size equals the constructor's
    // default width and height.
    NullRenderer m_fallbackRenderer{450, 800};
};

}  // namespace engine
