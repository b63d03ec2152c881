#pragma once
// Device facts the game asks about: screen size, safe area, full-screen flag, whether the
// window is in front.

#include <optional>

#include "engine/render/Color.h"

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

    // A desktop cannot vibrate; the request is logged so that it can be seen.
    void vibrate();

    // The drawing area in pixels.
    int screenWidth() const;
    int screenHeight() const;
    // The usable part of the screen in pixels, origin bottom-left; the whole screen unless the
    // "safe_area" setting ("x,y,width,height") or a test simulates a notch.
    Rect safeArea() const;
    void simulateSafeArea(std::optional<Rect> area) { m_simulatedSafeArea = area; }

    void attach(Backend* backend) { m_backend = backend; }

    static Device& shared();

private:
    Backend* m_backend = nullptr;
    bool m_fullScreen = false;
    bool m_foreground = true;
    bool m_keepScreenOn = false;
    std::optional<Rect> m_simulatedSafeArea;
};

}  // namespace engine
