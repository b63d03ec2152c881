#pragma once
// Adds the program's plug-in folder to the library search path when the application starts.

#include "framework/events/HandlerTable.h"

class NativePluginLoader {
public:
    static void initalize(EventBase* eventBase);
    static const HandlerTable& handlerTable();
    static void tryAddPath();
};
