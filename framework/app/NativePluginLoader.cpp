#include "framework/app/NativePluginLoader.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "framework/app/GameApplication.h"
#include "framework/events/EventEnums.h"
#include "framework/logging/Debug.h"

void NativePluginLoader::initalize(EventBase*) { tryAddPath(); }

const HandlerTable& NativePluginLoader::handlerTable() {
    static const HandlerTable table{
        "NativePluginLoader",
        {handlerMethod<&NativePluginLoader::initalize>(
            "initalize", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_INITALIZE, 0)})},
    };
    return table;
}

void NativePluginLoader::tryAddPath() {
    const char* current = std::getenv("PATH");
    std::string path = current ? current : "";
    std::string folder = fmt::format("{0}/Plugins", GameApplication::dataPath());
    for (char& c : folder)
        if (c == '\\') c = '/';
    if (path.find(folder) != std::string::npos) return;
    // Without a PATH the folder becomes the whole search path.
    std::string value = path.empty() ? folder : fmt::format("{0}{1}{2}", path, ':', folder);
    Debug::Log(fmt::format("PATH Added : {0}", value));
    ::setenv("PATH", value.c_str(), 1);
}
