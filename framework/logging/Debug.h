#pragma once
// The program's log facade. Every subsystem logs through it; it writes to the engine log in
// every build. Warnings and errors first keep the current call stack's text.

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EnumInfo.h"
#include "engine/core/Object.h"

namespace logtext {

// The text form of a message: texts as they are, flags as "True"/"False", numbers as digits,
// reflected enums by value name, objects by their own text form; a null message (a null pointer,
// a null character pointer included) as "Null".
template <class T>
std::string of(const T& message) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_null_pointer_v<U>) {
        return "Null";
    } else if constexpr (std::is_same_v<U, bool>) {
        return message ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        if constexpr (std::is_pointer_v<U>) {
            if (!message) return "Null";
        }
        return std::string(std::string_view(message));
    } else if constexpr (engine::ReflectedEnum<U>) {
        return engine::enumName(message);
    } else if constexpr (std::is_arithmetic_v<U>) {
        return fmt::format("{}", message);
    } else if constexpr (std::is_pointer_v<U>) {
        if (!message) return "Null";
        return of(*message);
    } else if constexpr (requires { message.toString(); }) {
        return message.toString();
    } else {
        return fmt::format("{}", message);
    }
}

}  // namespace logtext

class Debug {
public:
    static inline std::string lastWarningStacktrace;
    static inline std::string lastErrorStacktrace;

    template <class M>
    static void Log(const M& message) {
        writeInfo(logtext::of(message), nullptr);
    }
    template <class M>
    static void Log(const M& message, const engine::Object* context) {
        writeInfo(logtext::of(message), context);
    }
    template <class M>
    static void LogWarning(const M& message) {
        writeWarning(logtext::of(message), nullptr);
    }
    template <class M>
    static void LogWarning(const M& message, const engine::Object* context) {
        writeWarning(logtext::of(message), context);
    }
    template <class M>
    static void LogError(const M& message) {
        writeError(logtext::of(message), nullptr);
    }
    template <class M>
    static void LogError(const M& message, const engine::Object* context) {
        writeError(logtext::of(message), context);
    }
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);

    static bool isDebugBuild();
    // There is no editor to pause; logged so that a stray call is visible.
    static void Break();
    // Stops in an attached native debugger; does nothing without one.
    static void DebugBreak();
    // Editor-only scene-view lines: there is no scene view, so these draw nothing.
    static void DrawLine(glm::vec3 start, glm::vec3 end, glm::vec4 color = glm::vec4(1.0f), float duration = 0.0f,
                         bool depthTest = true);
    static void DrawRay(glm::vec3 start, glm::vec3 dir, glm::vec4 color = glm::vec4(1.0f), float duration = 0.0f,
                        bool depthTest = true);

private:
    static std::string callerStack();
    static void writeInfo(const std::string& text, const engine::Object* context);
    static void writeWarning(const std::string& text, const engine::Object* context);
    static void writeError(const std::string& text, const engine::Object* context);
};
