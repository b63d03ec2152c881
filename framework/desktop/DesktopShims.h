#pragma once
// Desktop window operations kept callable on every platform. The native browser library they
// were written for does not exist here, so the browser shim opens nothing: it answers handle 0
// and logs "not supported" once per run. Nothing in the game calls any of them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

using WindowHandle = std::intptr_t;

class VelkinGameHook {
public:
    static void setWindowScale(int, int) {}
    static void minimizeWindow() {}
};

class VelkinIWebBrowser {
public:
    // The UTF-16 bytes of an address; no bytes at all stands for a null array.
    static WindowHandle executeIWebBrowser(std::optional<std::span<const std::uint8_t>> pStrURL, int width,
                                           int height);
    static void setForegroundWindow(WindowHandle hWnd);
    static WindowHandle executeInternetExplorer(std::string_view url, int width, int height);

private:
    static void reportNotSupported();
};

class WindowHandleManager {
public:
    static WindowHandle getHandle() { return hWnd; }

private:
    static inline WindowHandle hWnd = 0;
};
