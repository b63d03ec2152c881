#include "framework/desktop/DesktopShims.h"

#include <string>
#include <vector>

#include "engine/core/RunScoped.h"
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
    std::u16string wide;
    for (std::size_t i = 0; i < url.size();) {
        auto byte = static_cast<unsigned char>(url[i]);
        char32_t cp = byte;
        std::size_t len = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
        if (len > 1 && i + len <= url.size()) {
            cp = byte & (0x7F >> len);
            for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(url[i + k]) & 0x3F);
        } else {
            len = 1;
        }
        i += len;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(cp));
        }
    }
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : wide) {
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
