#pragma once
// What the frame loop needs of a platform: a clock, events, a place to draw. The SDL backend
// opens a real window; the headless one draws nothing and runs on a fixed clock.

#include <filesystem>
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class Runtime;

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
    // Writes the next drawn frame as PNG; false where nothing is drawn.
    virtual bool captureNextFrame(const std::filesystem::path& path) { return false; }
    virtual void setFullScreen(bool fullScreen) {}
    // Where the canvases and the world are drawn.
    virtual Renderer& renderer() = 0;
    // Text typing (for input fields) on or off.
    virtual void setTextInput(bool on) {}
};

// No window, no sound, a clock that advances by a fixed step per frame.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(double step = 1.0 / 60.0, int width = 720, int height = 1280)
        : m_step(step), m_renderer(width, height) {}
    const char* name() const override { return "headless"; }
    bool headless() const override { return true; }
    bool open(Runtime&) override { return true; }
    double advanceClock() override { return m_now += m_step; }
    void pollEvents(Runtime&) override {}
    void setStep(double step) { m_step = step; }
    double step() const { return m_step; }
    Renderer& renderer() override { return m_renderer; }
    // The pretend screen, for layouts that depend on it.
    void setScreenSize(int width, int height) { m_renderer.setOutputSize(width, height); }

private:
    double m_step;
    NullRenderer m_renderer;
    double m_now = 0.0;
};

}  // namespace engine
