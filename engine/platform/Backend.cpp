/*
 * Moves picture requests from waiting to finished around a frame's draw, and draws headless frames
 * in memory only when a picture is wanted. For these, beginDraw prepares the canvas and endDraw
 * writes the files; deliverCaptures then runs the callbacks.
 */
#include "engine/platform/Backend.h"

#include "engine/core/Log.h"
#include "engine/render/SurfaceCanvas.h"

namespace engine {

// A request made during a draw waits for the next frame, since the headless beginDraw has already
// settled whether this one has a canvas. True means queued, not written.
bool Backend::captureFrame(const std::filesystem::path& path, CaptureDone done, int width, int height) {
    (m_drawing ? m_nextFrame : m_captures).push_back(Capture{path, std::move(done), width, height});
    return true;
}

void Backend::drawFinished(const std::function<bool(const Capture&)>& write) {
    m_drawing = false;
    for (auto& c : m_captures) {
        c.written = write(c);
        if (c.written) Log::info("Screenshot saved : " + c.path.string());
        m_finished.push_back(std::move(c));
    }
    // Requests made during the draw now become the waiting ones.
    m_captures = std::move(m_nextFrame);
    m_nextFrame.clear();
}

void Backend::deliverCaptures() {
    // A `done` may ask for another picture; that one waits for the next frame.
    std::vector<Capture> finished = std::move(m_finished);
    m_finished.clear();
    for (auto& c : finished)
        if (c.done) c.done(c.written);
}

HeadlessBackend::HeadlessBackend(double step, int width, int height) : m_step(step), m_renderer(width, height) {}

HeadlessBackend::~HeadlessBackend() { close(); }

void HeadlessBackend::close() {
    // The picture must be written before the canvas goes; a second close, as from the destructor,
    // finds neither flag nor canvas and writes nothing.
    if (!m_screenshotPath.empty() && m_canvas && m_lastFrameDrawn) m_canvas->writePng(m_screenshotPath);
    m_lastFrameDrawn = false;
    m_canvas.reset();
}

void HeadlessBackend::beginDraw() {
    drawStarted();
    m_drawingCanvas = capturesPending() || !m_screenshotPath.empty();
    if (!m_drawingCanvas) return;
    const int w = m_renderer.outputWidth(), h = m_renderer.outputHeight();
    if (!m_canvas || m_canvas->width() != w || m_canvas->height() != h) m_canvas = std::make_unique<SurfaceCanvas>(w, h);
    if (!m_canvas->ok()) {
        m_drawingCanvas = false;
        return;
    }
    m_canvas->begin();
}

void HeadlessBackend::endDraw() {
    const bool drawn = m_drawingCanvas;
    m_drawingCanvas = false;
    if (drawn) m_lastFrameDrawn = true;
    drawFinished([&](const Capture& c) {
        if (!drawn || !m_canvas) {
            Log::error("screenshot write failed : " + c.path.string() + " (no picture of the frame)");
            return false;
        }
        return m_canvas->writePng(c.path, c.width, c.height);
    });
}

// In a pictured frame, drawing goes to the canvas, made at the null renderer's size.
Renderer& HeadlessBackend::renderer() {
    if (m_drawingCanvas && m_canvas && m_canvas->ok()) return m_canvas->renderer();
    return m_renderer;
}

}  // namespace engine
