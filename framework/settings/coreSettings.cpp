#include "framework/settings/coreSettings.h"

#include "framework/logging/Debug.h"

void coreSettings::loadSettings() {
    useCrashReporter = true;
    Debug::Log("coreSettings : loadSettings");
}
