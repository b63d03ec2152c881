/*
 * Drives the game's window through SDL: it opens a window with a renderer, turns SDL events into
 * queued input and focus or pause changes, and frames the drawing. open must succeed before events
 * are polled or frames drawn, since both work on what it creates. beginDraw clears the output;
 * endDraw reads the frame back if a screenshot or capture wants it, presents it and, without
 * vsync, paces the loop. close undoes open and may be called repeatedly, the last time by the
 * destructor.
 */
#include "engine/platform/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/render/PngFile.h"

namespace engine {
namespace {

// The switch comes first because SDL gives keys without a character codes far above 127, which the
// ASCII range check would turn into None. SDLK_a is 97 and passes through as KeyCode 97, while an
// unlisted F1 ends as None.
KeyCode mapKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_AC_BACK: return KeyCode::Escape;
        default: break;
    }
    // Printable keys and the control keys we name share their ASCII codes with SDL.
    if (sym >= 0 && sym < 128) return static_cast<KeyCode>(sym);
    return KeyCode::None;
}

}  // namespace

SdlBackend::SdlBackend(int width, int height, std::string title)
    : m_width(width), m_height(height), m_title(std::move(title)) {}

SdlBackend::~SdlBackend() { close(); }

bool SdlBackend::open(Runtime& runtime) {
    // SDL counts subsystem starts, so each later failure in this method balances this one with its
    // own quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::warning(fmt::format("SDL video could not start: {}", SDL_GetError()));
        return false;
    }
    m_window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width, m_height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Log::warning(fmt::format("SDL window could not open: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Only the first attempt asks for vsync; with the software fallback endDraw has to limit the
    // frame rate itself.
    m_vsync = m_renderer != nullptr;
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        Log::warning(fmt::format("SDL renderer could not start: {}", SDL_GetError()));
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Zeroed, so the name stays null and is logged as "?" if the query fails.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    Log::info(fmt::format("Window {}x{} with the {} renderer", m_width, m_height, info.name ? info.name : "?"));
    m_sdlRenderer = std::make_unique<SdlRenderer>(m_renderer);
    runtime.device().reportFullScreen(false);
    m_start = SDL_GetPerformanceCounter();
    m_frameStart = m_start;
    return true;
}

// The order matters: the wrapper built on the SDL renderer goes first, textures are told to forget
// that renderer while it still exists, and the window that carries it goes last.
void SdlBackend::close() {
    if (m_lastFrame) {
        // The picture is the last frame endDraw read back; without a frame or a path nothing is
        // written.
        if (!m_screenshotPath.empty() && writePngAtomic(m_lastFrame, m_screenshotPath))
            Log::info(fmt::format("Screenshot saved : {}", m_screenshotPath.string()));
        SDL_FreeSurface(m_lastFrame);
        m_lastFrame = nullptr;
    }
    m_sdlRenderer.reset();
    if (m_renderer) {
        Texture::forgetRenderer(m_renderer);
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    // Either pointer being set means open started the subsystems and did not quit them itself;
    // after a failed open or an earlier close both are null.
    if (m_renderer || m_window) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_renderer = nullptr;
    m_window = nullptr;
}

// Gives seconds since open, not since the last call: 25,000,000 ticks at 10,000,000 a second make
// 2.5.
double SdlBackend::advanceClock() {
    auto now = SDL_GetPerformanceCounter();
    return static_cast<double>(now - m_start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::pollEvents(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: runtime.requestQuit(); break;
            case SDL_KEYDOWN:
                // A repeat changes no key state, but text editing takes it.
                if (e.key.repeat) runtime.input().queueKeyRepeat(mapKey(e.key.keysym.sym));
                else runtime.input().queueKey(mapKey(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP: runtime.input().queueKey(mapKey(e.key.keysym.sym), false); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    runtime.input().queuePointer(Input::PointerPhase::Down, toPixels(e.button.x), toPixels(e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    runtime.input().queuePointer(Input::PointerPhase::Up, toPixels(e.button.x), toPixels(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                runtime.input().queuePointer(Input::PointerPhase::Move, toPixels(e.motion.x), toPixels(e.motion.y));
                break;
            case SDL_MOUSEWHEEL: runtime.input().queueScroll(static_cast<float>(e.wheel.y)); break;
            case SDL_TEXTINPUT: runtime.input().queueText(e.text.text); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.setFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.setFocused(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: runtime.setPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: runtime.setPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

void SdlBackend::beginDraw() {
    drawStarted();
    // Start of the span that endDraw, without vsync, fills up to a sixtieth of a second.
    m_frameStart = SDL_GetPerformanceCounter();
    // Black outside the 9:16 area the canvases fill.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlBackend::endDraw() {
    const bool wanted = capturesPending();
    if (!m_screenshotPath.empty() || wanted) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        // The surface is reused from frame to frame and made anew only when the output size
        // changes, as after a resize.
        if (m_lastFrame && (m_lastFrame->w != w || m_lastFrame->h != h)) {
            SDL_FreeSurface(m_lastFrame);
            m_lastFrame = nullptr;
        }
        if (!m_lastFrame) m_lastFrame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The pixels are read before SDL_RenderPresent, since the back buffer's contents are
        // undefined after it.
        if (m_lastFrame)
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_lastFrame->pixels, m_lastFrame->pitch);
    }
    drawFinished([&](const Capture& c) { return writePngAtomic(m_lastFrame, c.path, c.width, c.height); });
    SDL_RenderPresent(m_renderer);
    if (!m_vsync) {
        // Without vsync keep to about 60 frames a second instead of spinning.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        // After 10 ms of work about 6.67 ms remain, cut to a whole 6 for SDL_Delay.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
}

// m_sdlRenderer exists only between a successful open and close; at other times the fallback keeps
// the reference valid.
Renderer& SdlBackend::renderer() {
    if (m_sdlRenderer) return *m_sdlRenderer;
    return m_fallbackRenderer;
}

// While on, SDL sends the SDL_TEXTINPUT events that pollEvents queues as text.
void SdlBackend::setTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// In a window 800 points wide with 1600 pixels of output, 100 becomes 200. The width ratio serves
// x and y alike, and a window width of 0 returns the value unscaled instead of dividing by it.
float SdlBackend::toPixels(int windowCoordinate) const {
    // Window coordinates are points; the renderer draws in pixels (they differ on high-DPI screens).
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    return ww > 0 ? static_cast<float>(windowCoordinate) * static_cast<float>(pw) / static_cast<float>(ww)
                  : static_cast<float>(windowCoordinate);
}

// The desktop mode keeps the screen's resolution and stretches the window over it; 0 returns to a
// normal window.
void SdlBackend::setFullScreen(bool fullScreen) {
    if (m_window) SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace engine
