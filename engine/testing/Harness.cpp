/*
 * Drives a Runtime on a headless backend and records what it logs. Construction installs the log
 * sink before building the runtime, so start-up lines are caught too, and opens the runtime last.
 * Pointer and key calls only queue input, which a later frame() applies. The sink and the log
 * queries share m_lines, and m_mutex guards each access to it.
 */
#include "engine/testing/Harness.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Color.h"
#include "engine/ui/UiSystem.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace engine::testing {
namespace {
// Made fresh by mkdtemp: a folder named by the pid alone could be one left behind by a killed
// run whose pid came round again, and its files would pass for this run's.
std::filesystem::path uniqueTempDir() {
    auto base = std::filesystem::temp_directory_path() / "lexidash-tests";
    std::filesystem::create_directories(base);
    std::string pattern = (base / ("run-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in place, so pattern then holds the folder's
    // real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test data folder under " + base.string());
    return pattern;
}
}  // namespace

Harness::Harness(HarnessOptions options) : m_options(std::move(options)) {
    // The sink captures this, so the harness must stay at one address and remove the sink before
    // m_lines goes.
    m_sink = Log::addSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(Line{level, std::string(text)});
    });
    // Keep test output readable; LEXI_TEST_LOG=1 shows the engine log as well.
    const char* echo = std::getenv("LEXI_TEST_LOG");
    Log::setStderr(echo && *echo == '1');

    // A given dataDir wins over dataFolder and is not marked as owned, so the destructor leaves it
    // alone.
    if (!m_options.dataDir.empty()) {
        m_dataDir = m_options.dataDir;
    } else if (m_options.dataFolder) {
        m_dataDir = uniqueTempDir();
        m_ownsDataDir = true;
    }
    auto backend = std::make_unique<HeadlessBackend>(m_options.step);
    m_backend = backend.get();
    RuntimeConfig config;
    config.dataDir = m_dataDir;
    config.resourcesDir = m_options.resources;
    config.seed = m_options.seed;
    m_runtime = std::make_unique<Runtime>(std::move(backend), config);
    m_runtime->open();
}

Harness::~Harness() {
    // Goes first, while the sink and the data folder are still there, so lines logged during
    // shutdown are recorded as well.
    m_runtime.reset();
    Log::removeSink(m_sink);
    Log::setStderr(true);
    if (m_ownsDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }
}

void Harness::frame(int count) {
    for (int i = 0; i < count; ++i) m_runtime->frame();
}

void Harness::advance(double seconds) {
    // Rounds to the nearest whole frame: at a step of 1/64, 0.5 s gives 32 frames and 0.005 s
    // gives none.
    int frames = static_cast<int>(std::llround(seconds / m_backend->step()));
    frame(std::max(frames, 0));
}

bool Harness::click(std::string_view objectPath) { return click(m_runtime->findObject(objectPath)); }

bool Harness::click(const SceneObject* object) {
    if (!object) return false;
    Rect r = m_runtime->ui().screenRectOf(object);
    // An empty rectangle is turned away before anything is queued, so no frame runs either.
    if (r.w <= 0 || r.h <= 0) return false;
    float x = r.x + r.w / 2, y = r.y + r.h / 2;
    pointerDown(x, y);
    pointerUp(x, y);
    frame();
    return true;
}

std::vector<Harness::Line> Harness::log() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> Harness::logTexts() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& l : m_lines) out.push_back(l.text);
    return out;
}

bool Harness::logged(std::string_view text) const { return countLogged(text) > 0; }

std::size_t Harness::countLogged(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) { return l.text == text; }));
}

// An empty part is found in each line, so it counts them all.
std::size_t Harness::countLoggedContaining(std::string_view part) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.text.find(part) != std::string::npos;
    }));
}

void Harness::clearLog() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace engine::testing
