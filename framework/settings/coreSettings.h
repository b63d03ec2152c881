#pragma once
// Framework settings: class-wide values the event bus loads once per run.

class coreSettingBase {
public:
    // Declared for the crash reporter; nothing reads it.
    static inline bool useCrashReporter = true;
};

class coreSettings : public coreSettingBase {
public:
    static void loadSettings();
};
