#pragma once
// Device facts the game asks about: full-screen flag and whether the window is in front.

namespace engine {

class Backend;

class Device {
public:
    bool fullScreen() const { return m_fullScreen; }
    // Asks the backend too; the flag changes at once.
    void setFullScreen(bool fullScreen);
    // What the platform reported; used by backends only.
    void reportFullScreen(bool fullScreen) { m_fullScreen = fullScreen; }
    bool foreground() const { return m_foreground; }
    void reportForeground(bool foreground) { m_foreground = foreground; }

    // The screen never sleeps while the game runs (a desktop ignores it).
    bool keepScreenOn() const { return m_keepScreenOn; }
    void setKeepScreenOn(bool on) { m_keepScreenOn = on; }

    void attach(Backend* backend) { m_backend = backend; }

    static Device& shared();

private:
    Backend* m_backend = nullptr;
    bool m_fullScreen = false;
    bool m_foreground = true;
    bool m_keepScreenOn = false;
};

}  // namespace engine
