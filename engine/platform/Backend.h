#pragma once
// What the frame loop needs of a platform: a clock, events, a place to draw. The SDL backend
// opens a real window; the headless one draws nothing and runs on a fixed clock.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Runtime;
class SurfaceCanvas;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    virtual bool headless() const = 0;
    // False when the platform cannot be opened (no display, say).
    virtual bool open(Runtime& runtime) = 0;
    virtual void close() {}
    // Real seconds since open; read once per frame.
    virtual double advanceClock() = 0;
    // Window events, keys, quit requests: delivered to the runtime.
    virtual void pollEvents(Runtime& runtime) = 0;
    virtual void beginDraw() {}
    virtual void endDraw() {}
    // Keeps the last drawn frame and writes it as PNG at close.
    virtual void setScreenshotPath(const std::filesystem::path& path) {}
    // Writes the next drawn frame as PNG.
    bool captureNextFrame(const std::filesystem::path& path) { return captureFrame(path, {}); }

    // Writes the frame being made as PNG (the next one when asked while it is drawn), under a
    // temporary name renamed once complete. `done` runs after that frame's draw, once the
    // file exists, or with false after a logged failure.
    // A width and height above 0 rescale the picture to them.
    using CaptureDone = std::function<void(bool written)>;
    bool captureFrame(const std::filesystem::path& path, CaptureDone done, int width = 0, int height = 0);
    // The runtime calls this after each draw: runs the finished captures' `done`.
    void deliverCaptures();
    virtual void setFullScreen(bool fullScreen) {}
    // Where the canvases and the world are drawn.
    virtual Renderer& renderer() = 0;
    // Text typing (for input fields) on or off.
    virtual void setTextInput(bool on) {}

protected:
    // For the backends' draws: whether this frame's picture is wanted, then the writing of it.
    bool capturesPending() const { return !m_captures.empty(); }
    void drawStarted() { m_drawing = true; }
    struct Capture {
        std::filesystem::path path;
        CaptureDone done;
        int width = 0, height = 0;
        bool written = false;
    };
    void drawFinished(const std::function<bool(const Capture&)>& write);

private:
    std::vector<Capture> m_captures, m_nextFrame, m_finished;
    bool m_drawing = false;
};

// No window, no sound, a clock that advances by a fixed step per frame. Frames are drawn
// only when a picture of them is wanted, by the software renderer into memory.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(double step = 1.0 / 60.0, int width = 720, int height = 1280);
    ~HeadlessBackend() override;
    const char* name() const override { return "headless"; }
    bool headless() const override { return true; }
    bool open(Runtime&) override { return true; }
    double advanceClock() override { return m_now += m_step; }
    void pollEvents(Runtime&) override {}
    void setStep(double step) { m_step = step; }
    double step() const { return m_step; }
    void close() override;
    void beginDraw() override;
    void endDraw() override;
    void setScreenshotPath(const std::filesystem::path& path) override { m_screenshotPath = path; }
    Renderer& renderer() override;
    // The pretend screen, for layouts that depend on it.
    void setScreenSize(int width, int height) { m_renderer.setOutputSize(width, height); }

private:
    double m_step;
    NullRenderer m_renderer;
    double m_now = 0.0;
    std::filesystem::path m_screenshotPath;
    std::unique_ptr<SurfaceCanvas> m_canvas;
    bool m_drawingCanvas = false;
    bool m_lastFrameDrawn = false;
};

}  // namespace engine
