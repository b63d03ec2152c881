#include "framework/desktop/DesktopShims.h"

#include <string>
#include <vector>

#include "engine/core/RunScoped.h"
#include "engine/core/Utf8.h"
#include "framework/core/CommonUtility.h"
#include "framework/logging/Debug.h"

namespace {
engine::RunScoped<bool> notSupportedLogged;
}

void VelkinIWebBrowser::reportNotSupported() {
    if (*notSupportedLogged) return;
    *notSupportedLogged = true;
    Debug::LogWarning("VelkinIWebBrowser: not supported");
}

WindowHandle VelkinIWebBrowser::executeIWebBrowser(std::optional<std::span<const std::uint8_t>>, int, int) {
    reportNotSupported();
    return 0;
}

void VelkinIWebBrowser::setForegroundWindow(WindowHandle) { reportNotSupported(); }

WindowHandle VelkinIWebBrowser::executeInternetExplorer(std::string_view url, int width, int height) {
    // The address travels as UTF-16LE without a terminator, as the library expected it.
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : engine::utf8::toUtf16(url)) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    WindowHandle handle = executeIWebBrowser(std::span<const std::uint8_t>(bytes.data(), bytes.size()), width, height);
    setForegroundWindow(handle);
    // The second bring-to-front waited for the window to appear; there is none without the library.
    if (handle != 0) CommonUtility::executeCoroutineTimer(0.1f, [handle] { setForegroundWindow(handle); });
    return handle;
}

bool CommonUtility::openURL_IE(const std::string&) {
    // The desktop browser program it started exists on no platform this game runs on.
    Debug::LogWarning("openURL_IE: not supported");
    return false;
}
