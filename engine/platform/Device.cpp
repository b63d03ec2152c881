/*
 * Answers questions about screen size, full-screen state and usable area, taking sizes from the
 * attached backend's renderer, or zero without a backend.
 */
#include "engine/platform/Device.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Backend.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

void Device::setFullScreen(bool fullScreen) {
    m_fullScreen = fullScreen;
    if (m_backend) m_backend->setFullScreen(fullScreen);
}

void Device::vibrate() { Log::info("Device : vibrate"); }

int Device::screenWidth() const { return m_backend ? m_backend->renderer().outputWidth() : 0; }
int Device::screenHeight() const { return m_backend ? m_backend->renderer().outputHeight() : 0; }

// A simulated area wins over the setting, which must give four numbers: "0,40,720,1200" is taken,
// while "0,40,720" yields three and falls through to the whole screen.
Rect Device::safeArea() const {
    if (m_simulatedSafeArea) return *m_simulatedSafeArea;
    if (auto setting = Settings::shared().get("safe_area")) {
        Rect r;
        if (std::sscanf(setting->c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.w, &r.h) == 4) return r;
    }
    return Rect{0, 0, static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
}

Device& Device::shared() { return Runtime::current().device(); }

}  // namespace engine
