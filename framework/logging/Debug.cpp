/*
 * Passes log calls to the engine log after adding the context object's name to the text. Warnings
 * and errors also record the caller's stack in shared fields, which the next one of the same kind
 * overwrites; info lines and exceptions leave those fields alone. The debugger break acts only
 * while a tracer is attached, and the line and ray drawing calls do nothing.
 */
#include "framework/logging/Debug.h"

#include <csignal>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace {

// The engine log has no links to objects; a context is named after the line instead.
std::string withContext(const std::string& text, const engine::Object* context) {
    if (!context || !context->isAlive()) return text;
    return text + "\n(context: " + context->toString() + ")";
}

bool debuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "TracerPid:" has 10 characters, so the number starts after them; stoi skips the blank in
        // between. The value is 0 when no process traces this one. Where the file cannot be
        // opened, the loop never runs and the answer is false.
        if (line.rfind("TracerPid:", 0) == 0) return std::stoi(line.substr(10)) != 0;
    }
    return false;
}

}  // namespace

// The stack as the caller sees it: the facade's own frames (some may be inlined) are dropped.
std::string Debug::callerStack() {
    std::string stack = engine::stackTrace();
    std::size_t start = 0;
    while (start < stack.size()) {
        std::size_t end = stack.find('\n', start);
        std::string_view line(stack.data() + start, (end == std::string::npos ? stack.size() : end) - start);
        // Only the leading run of such frames is dropped: the first line without "Debug::" ends
        // the loop, and later ones that contain it stay.
        if (line.find("Debug::") == std::string_view::npos) break;
        start = end == std::string::npos ? stack.size() : end + 1;
    }
    return stack.substr(start);
}

void Debug::writeInfo(const std::string& text, const engine::Object* context) {
    engine::Log::info(withContext(text, context));
}

void Debug::writeWarning(const std::string& text, const engine::Object* context) {
    lastWarningStacktrace = callerStack();
    engine::Log::warning(withContext(text, context));
}

void Debug::writeError(const std::string& text, const engine::Object* context) {
    lastErrorStacktrace = callerStack();
    engine::Log::error(withContext(text, context));
}

void Debug::LogException(const std::exception& exception, const engine::Object* context) {
    // The exception is held by a reference to a polymorphic type, so typeid gives the class
    // actually thrown, not std::exception.
    std::string text = engine::typeName(typeid(exception)) + ": " + exception.what() + "\n" + engine::stackTrace(1);
    engine::Log::error(withContext(text, context));
}

bool Debug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Debug::Break() { engine::Log::info("Debug.Break: no editor to pause"); }

void Debug::DebugBreak() {
    // Without a debugger to catch it, SIGTRAP would by default end the process.
    if (debuggerAttached()) std::raise(SIGTRAP);
}

void Debug::DrawLine(glm::vec3, glm::vec3, glm::vec4, float, bool) {}
void Debug::DrawRay(glm::vec3, glm::vec3, glm::vec4, float, bool) {}
