/*
 * Raises the sound-option event on the bus, both for changed settings and for focus or minimize
 * events, and sets the crash reporter flag when settings are loaded.
 */
#include "framework/settings/coreSettings.h"

#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"

void coreSettings::loadSettings() {
    useCrashReporter = true;
    Debug::Log("coreSettings : loadSettings");
}

void coreSettingBase::notifySoundOptionChanged() {
    EventManager::Instance()->performNewCommonEvent(EVENT_SYSTEM::EVENT_APPLICATION_SOUND_VOLUME_CHANGED);
}

// No sound value changes here; the event only gives listeners an occasion to read the settings
// again.
void coreSettingBase::onApplicationFocusChanged() { notifySoundOptionChanged(); }

const HandlerTable& coreSettingBase::handlerTable() {
    static const HandlerTable table{
        "coreSettingBase",
        {handlerMethod<&coreSettingBase::onApplicationFocusChanged>(
            "onApplicationFocusChanged", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_FOCUS_CHANGED, 2),
                                          EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_WINDOW_MINIMIZE, 2)})},
    };
    return table;
}
