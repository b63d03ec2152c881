/*
 * Remembers the full-screen flag from its first reading, writes that value back to the device at
 * startup, and leaves full screen on exit. The exit handler is published through a handler table
 * that ties it to the application exit event.
 */
#include "framework/screen/ResolutionManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/storage/Preferences.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/EventEnums.h"

namespace {
// CS_UNKNOWN means not read yet, so a fresh state makes the next ScreenMode call ask the device.
struct ScreenState {
    COMMON_STATE value = COMMON_STATE::CS_UNKNOWN;
};
}  // namespace

COMMON_STATE& ResolutionManager::syncVelkinScreenMode() {
    static engine::RunScoped<ScreenState> state;
    return state.get().value;
}

bool ResolutionManager::ScreenMode() {
    // This must stay a reference: a copy would lose the first reading, and later calls would ask
    // the device again.
    COMMON_STATE& mode = syncVelkinScreenMode();
    if (mode == COMMON_STATE::CS_UNKNOWN) mode = CommonUtility::booleanToCommonState(engine::Device::shared().fullScreen());
    return CommonUtility::commonStateToBoolean(mode);
}

void ResolutionManager::setStartupScreenState() { engine::Device::shared().setFullScreen(ScreenMode()); }

void ResolutionManager::onSystemExit() {
    engine::Device::shared().setFullScreen(false);
    // A failed preference write is swallowed so that it cannot break off the exit; full screen has
    // already been turned off by then.
    try {
        engine::Runtime::current().prefs().setInt(kFullScreenKey, 0);
    } catch (...) {
    }
}

const HandlerTable& ResolutionManager::handlerTable() {
    static const HandlerTable table{
        "ResolutionManager",
        {handlerMethod<&ResolutionManager::onSystemExit>("onSystemExit",
                                                         {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_EXIT, 2)})},
    };
    return table;
}
