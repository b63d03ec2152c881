#pragma once
// Tools for developers rather than users: a text log file, markers that remove development-only
// objects, and screenshot naming and bursts.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class Text;
}

// "Log/Log.txt" in the data folder, mirrored to the facade and to an on-screen text "Log_Text".
class Log_Controller {
public:
    static constexpr std::uintmax_t kMaxBytes = 1048000;
    static inline engine::Handle<engine::Text> m_Log_Text;
    static inline std::string s_LogPath;

    static void SetLogPath();
    // A file that cannot be written is logged; the line still reaches the facade.
    static void Log(const std::string& _logmsg);
};

// Removes itself in development builds, its whole object in others.
class DebugObject : public engine::Component {
public:
    void onCreate() override;
};

// Keeps its object only in development builds that allow it.
class TestObject : public engine::Component {
public:
    bool allowDebugToo = true;
    void onCreate() override;
};

// The first copy registers and is kept across loads; later ones stay inert.
class ScreenShotManager : public engine::Component {
public:
    static inline engine::Handle<ScreenShotManager> m_instatnce;
    int resWidth = 800;
    int resHeight = 1280;
    void onCreate() override;
    static ScreenShotManager* Instance() { return m_instatnce.get(); }
    // "<data folder>/screenshots/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png".
    static std::string ScreenShotName(int width, int height);
};

// The key "s" starts a burst: m_nFramesPerSeconds shots, one per 1/m_nFramesPerSeconds s of
// game time (at most one a frame), numbered from 0, each resWidth x resHeight.
class ScreenShotToPng : public engine::Component {
public:
    int resWidth = 480;
    int resHeight = 800;
    bool takeHiResShot = false;
    engine::Handle<engine::Camera> m_camera;
    int m_nFramesPerSeconds = 16;
    int m_nScreenShotCount = 0;
    int m_nScreenShotIndex = 0;
    float m_fScreenShotTime = 0.0f;
    float m_fScreenShotDelay = 0.0f;
    bool m_isCheckScreenShotTime = false;
    bool m_isScreenShot = false;

    void onCreate() override;
    void lateUpdate() override;
    static std::string ScreenShotName(int _index);
    void TakeHiResShot() { takeHiResShot = true; }
};
