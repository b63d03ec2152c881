/*
 * Keeps a dated text log, strips marker objects as they are created, and names and takes
 * screenshots. A log line goes to the file first, then to the facade, then to the on-screen text,
 * so a failed file write costs the other two nothing. The burst is a small state machine in
 * lateUpdate: the key arms it, game time fills it, and each due shot is handed to the backend. It
 * relies on onCreate having set the delay.
 */
#include "framework/devtools/DevTools.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "engine/core/FindObjects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/app/GameApplication.h"
#include "framework/devtools/kxDebug.h"
#include "framework/logging/Debug.h"

namespace fs = std::filesystem;

void Log_Controller::SetLogPath() {
    // Desktop form: the program's own folder is its install folder, so the log goes to the
    // data folder, as on the phone.
    const fs::path folder = fs::path(GameApplication::persistentDataPath()) / "Log";
    // The path is set before the folder is made, so a failure here is reported once and later Log
    // calls do not come back to try again.
    s_LogPath = (folder / "Log.txt").string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Debug::LogError(fmt::format("Log_Controller : the folder {} cannot be made ({})", folder.string(), ec.message()));
}

void Log_Controller::Log(const std::string& _logmsg) {
    if (s_LogPath.empty()) SetLogPath();
    const engine::LocalDateTime t = engine::WallClock::shared().localNow();
    // Twelve-hour clock without a day half: 0 and 12 both give 12, and 13 gives 1.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    const std::string line =
        fmt::format("{:02}-{:02} {:02}:{:02}:{:02} -- {}", t.month, t.day, hour12, t.minute, t.second, _logmsg);

    std::error_code ec;
    // A failed file_size returns the largest possible number, which would pass the size test;
    // checking ec last keeps such a failure from emptying the log.
    const bool restart = fs::exists(s_LogPath, ec) && fs::file_size(s_LogPath, ec) > kMaxBytes && !ec;
    {
        std::ofstream out(s_LogPath, restart ? std::ios::binary | std::ios::trunc : std::ios::binary | std::ios::app);
        if (out) out << line << '\n';
        if (!out) Debug::LogError(fmt::format("Log_Controller : {} cannot be written", s_LogPath));
    }
    Debug::Log(line);

    engine::Text* mirror = m_Log_Text.get();
    // The search is repeated on each call until a text is found; with several of that name the
    // last one wins.
    if (!mirror) {
        for (engine::Text* text : engine::findObjectsOfType<engine::Text>(true))
            if (text->sceneObject()->name() == "Log_Text") mirror = text;
        m_Log_Text = mirror;
    }
    if (mirror) mirror->setText(mirror->text() + "\n" + line);
}

void DebugObject::onCreate() {
    // Either branch destroys this component, so nothing may follow that uses it.
    if (kxDebug::isDevelopmentBuild()) destroyImmediate();
    else sceneObject()->destroyImmediate();
}

void TestObject::onCreate() {
    if (kxDebug::isDevelopmentBuild() && allowDebugToo) destroyImmediate();
    else sceneObject()->destroyImmediate();
}

void ScreenShotManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("ScreenShotManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
}

std::string ScreenShotManager::ScreenShotName(int width, int height) {
    const engine::LocalDateTime t = engine::WallClock::shared().localNow();
    return fmt::format("{0}/screenshots/screen_{1}x{2}_{3}.png", GameApplication::persistentDataPath(), width, height,
                       fmt::format("{:04}-{:02}-{:02}_{:02}-{:02}-{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second));
}

void ScreenShotToPng::onCreate() {
    m_camera = sceneObject()->getComponent<engine::Camera>();
    Debug::LogWarning(GameApplication::persistentDataPath());
    // Computed once: 16 shots a second give 0.0625 s. Changing the rate later alters the burst's
    // length but not its spacing.
    m_fScreenShotDelay = 1.0f / static_cast<float>(m_nFramesPerSeconds);
}

std::string ScreenShotToPng::ScreenShotName(int _index) {
    return fmt::format("{0}/screenshots/screen_{1}.png", GameApplication::persistentDataPath(), _index);
}

void ScreenShotToPng::lateUpdate() {
    if (engine::Input::shared().getKeyDown(engine::KeyCode::S)) {
        m_isCheckScreenShotTime = true;
        // Pressing the key during a burst starts it over, reusing the file names from index 0.
        m_nScreenShotCount = m_nFramesPerSeconds;
        m_nScreenShotIndex = 0;
        m_fScreenShotTime = 0.0f;
    }
    if (m_isCheckScreenShotTime) {
        m_fScreenShotTime += engine::Time::deltaTime();
        if (m_fScreenShotTime >= m_fScreenShotDelay) {
            m_isScreenShot = true;
            // Subtracting keeps the remainder: a 0.1 s frame leaves 0.0375 s towards the next
            // shot, where a reset to zero would slow the burst.
            m_fScreenShotTime -= m_fScreenShotDelay;
            if (--m_nScreenShotCount <= 0) m_isCheckScreenShotTime = false;
        }
    }
    if (!m_isScreenShot) return;
    // The frame being drawn is the camera's picture; it is written at the end of this frame.
    const std::string name = ScreenShotName(m_nScreenShotIndex++);
    engine::Runtime::current().backend().captureFrame(
        name,
        [name](bool written) {
            if (written) Debug::Log(fmt::format("Took screenshot to: {0}", name));
        },
        resWidth, resHeight);
    m_isScreenShot = false;
    takeHiResShot = false;
}
