#pragma once
// The full-screen state as the framework first saw it.

#include "engine/core/RunScoped.h"
#include "framework/core/CommonState.h"

class ResolutionManager {
public:
    // The screen's full-screen flag as first read in this run; later changes do not show here
    // (the event bus watches the platform's flag itself). Setting it does nothing.
    static bool ScreenMode();
    static void ScreenMode(bool) {}
    static COMMON_STATE& syncVelkinScreenMode();
};
