#pragma once
// Runs the real runtime headless for tests: a fixed step, a private data folder, scripted
// keys, and the log as a list of lines.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Backend.h"

namespace engine::testing {

struct HarnessOptions {
    double step = 1.0 / 64.0;          // exact in binary, so whole seconds are reached exactly
    bool dataFolder = true;            // a fresh temporary data folder, removed afterwards
    std::filesystem::path dataDir;     // or this one, kept
    std::filesystem::path resources;
    std::uint64_t seed = 1;
};

class Harness {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime() { return *m_runtime; }
    HeadlessBackend& backend() { return *m_backend; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    void frame(int count = 1);
    // Frames until `seconds` more of real time have passed.
    void advance(double seconds);
    // The pointer, in screen pixels (y downwards); applied at the next frame.
    void pointerDown(float x, float y) { m_runtime->input().queuePointer(Input::PointerPhase::Down, x, y); }
    void pointerMove(float x, float y) { m_runtime->input().queuePointer(Input::PointerPhase::Move, x, y); }
    void pointerUp(float x, float y) { m_runtime->input().queuePointer(Input::PointerPhase::Up, x, y); }
    // Presses and releases at the centre of a UI object, then runs one frame. False when the
    // object is missing or not on a canvas.
    bool click(std::string_view objectPath);
    bool click(const SceneObject* object);
    void pressKey(KeyCode key) { m_runtime->input().queueKey(key, true); }
    void releaseKey(KeyCode key) { m_runtime->input().queueKey(key, false); }

    std::vector<Line> log() const;
    std::vector<std::string> logTexts() const;
    bool logged(std::string_view text) const;
    std::size_t countLogged(std::string_view text) const;
    // Lines that hold `part` anywhere.
    bool loggedContaining(std::string_view part) const { return countLoggedContaining(part) > 0; }
    std::size_t countLoggedContaining(std::string_view part) const;
    void clearLog();

private:
    HarnessOptions m_options;
    std::filesystem::path m_dataDir;
    bool m_ownsDataDir = false;
    HeadlessBackend* m_backend = nullptr;
    std::unique_ptr<Runtime> m_runtime;
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    int m_sink = 0;
};

}  // namespace engine::testing
