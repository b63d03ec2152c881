/*
 * Formats log lines for two loggers. For ZB::debug both entry points meet in write, which filters
 * by level, picks a colour from the category and the context's object tree, and passes the tagged
 * line to the facade. kxDebug's writers go straight to the engine log.
 */
#include "framework/devtools/kxDebug.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace ZB {

void debug::log(int type, const std::string& str, int lvl, const engine::SceneObject* context) {
    write(false, type, str, lvl, context);
}

void debug::logerror(int type, const std::string& str, int lvl, const engine::SceneObject* context) {
    write(true, type, str, lvl, context);
}

void debug::write(bool error, int type, const std::string& str, int lvl, const engine::SceneObject* context) {
    // Switched off, lines skip the level filter, the tags and the context.
    if (!debuggerActive) {
        Debug::Log(fmt::format("{}> {}", type, str));
        return;
    }
    // With the default debugLevel of 0, a line of level 1 is dropped.
    if (lvl > debugLevel) return;
    const engine::SceneObject* root = context;
    while (root && root->parent()) root = root->parent();
    // Must come before the range check, since it replaces the caller's type, even an invalid one.
    if (root && root->name() == "_Fog of war") type = 9;
    if (type < 0 || type >= static_cast<int>(colors.size())) {
        Debug::LogWarning(fmt::format("ZB.debug : no category {}", type));
        type = 0;
    }
    std::string colour = colors[static_cast<std::size_t>(type)];
    if (context && (context->name() == importantGO || (root && root->name() == importantGO))) colour = colors[0];
    std::string indent;
    for (int i = 0; i < lvl; ++i) indent += "\t- ";
    std::string text;
    for (char c : str) {
        // Tags are closed and reopened around each line break, so every line carries its own
        // complete pair.
        if (c == '\n') text += "</b></color>\n<color=#" + colour + "><b>";
        else text += c;
    }
    const std::string line = "<color=#" + colour + "><b>" + indent + text + "</b></color>";
    if (error) Debug::LogError(line, context);
    else Debug::Log(line, context);
}

}  // namespace ZB

bool kxDebug::isDevelopmentBuild() {
    return developmentBuildOverride ? *developmentBuildOverride : Debug::isDebugBuild();
}

std::string kxDebug::callSite(const std::string& message, const kxCallSite& site) {
    return fmt::format("[{}] {}\nFile : {}, Line : {}", site.function_name(), message, site.file_name(), site.line());
}

void kxDebug::writeInfo(const std::string& text) { engine::Log::info(text); }
void kxDebug::writeWarning(const std::string& text) { engine::Log::warning(text); }
void kxDebug::writeError(const std::string& text) { engine::Log::error(text); }
