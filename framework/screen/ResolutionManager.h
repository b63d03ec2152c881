#pragma once
// The desktop window defaults, the full-screen state as the framework first saw it, and full
// screen turned off when the application exits.

#include "engine/core/RunScoped.h"
#include "framework/core/CommonState.h"
#include "framework/events/HandlerTable.h"

class ResolutionManager {
public:
    static constexpr bool UseWindowedFullScreenMode = false;
    static inline bool WindowedFullScreenMode = false;
    static constexpr const char* kFullScreenKey = "Screenmanager Is Fullscreen mode";

    static int getMinimunScreenWidth() { return 512; }
    static int DefaultScreenWidth() { return 1210; }
    static int DefaultScreenHeight() { return 768; }
    // The screen's full-screen flag as first read in this run; later changes do not show here
    // (the event bus watches the platform's flag itself). Setting it does nothing.
    static bool ScreenMode();
    static void ScreenMode(bool) {}
    static COMMON_STATE& syncVelkinScreenMode();
    static void setStartupScreenState();
    static void onSystemExit();
    static const HandlerTable& handlerTable();
};
