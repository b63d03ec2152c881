#pragma once
// Developer loggers. kxDebug writes to the engine log directly and can name its call site (the
// compiler's source location of the call, so every build carries file and line). ZB::debug
// writes through the facade, by category, in colour tags when switched on.

#include <array>
#include <optional>
#include <cstdint>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif
#include <string>

#include "framework/logging/Debug.h"

namespace engine {
class SceneObject;
}

namespace ZB {

class debug {
public:
    enum class cat {
        IMPORTANT,
        PACKET_SEND,
        PACKET_RCV,
        SERVER_LOG,
        ENUMRESISTER_CHECKER,
        FSM_CHANGE,
        TEST,
        ASSETBUNDLE_LOADED,
        NEWDATA_ARRIVED,
        EVENT,
        GAME,
        TOVAK,
        TOVAK_PIN,
        TOVAK_REEL,
        TOVAK_REEL_BUNDLE,
        DATA,
        MESSAGE,
        BUILD,
    };

    static inline bool debuggerActive = false;
    static inline int debugLevel = 0;
    static inline std::string importantGO;
    static inline int debugFlags = 15;
    static inline const std::array<const char*, 18> colors = {
        "FF0000", "FF9933", "669999", "52CC29", "99CCFF", "FFFF00", "CC6699", "D96EBF", "66FFCC",
        "FFFFFF", "666699", "AC5930", "AC5980", "BAC74A", "E38B81", "8FFF86", "E65751", "00008F"};

    // A type outside the categories is written with the first category's colour (logged).
    static void log(int type, const std::string& str, int lvl, const engine::SceneObject* context);
    static void log(const std::string& str) { log(0, str, 0, nullptr); }
    static void log(const std::string& str, const engine::SceneObject* context) { log(0, str, 0, context); }
    static void log(int type, const std::string& str) { log(type, str, 0, nullptr); }
    static void log(int type, const std::string& str, int lvl) { log(type, str, lvl, nullptr); }
    static void logerror(int type, const std::string& str, int lvl, const engine::SceneObject* context);

private:
    static void write(bool error, int type, const std::string& str, int lvl, const engine::SceneObject* context);
};

}  // namespace ZB

// The caller's file, line and function. The compiler builtins serve where the standard
// library's form is missing (clang 14 over libstdc++ 12, the fuzz build).
#if defined(__cpp_lib_source_location)
using kxCallSite = std::source_location;
#else
struct kxCallSite {
    static constexpr kxCallSite current(const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE(),
                                        const char* function = __builtin_FUNCTION()) {
        return kxCallSite{file, line, function};
    }
    constexpr const char* file_name() const { return m_file; }
    constexpr std::uint_least32_t line() const { return m_line; }
    constexpr std::uint_least32_t column() const { return 0; }
    constexpr const char* function_name() const { return m_function; }

    const char* m_file = "";
    std::uint_least32_t m_line = 0;
    const char* m_function = "";
};
#endif

class kxDebug {
public:
    // Development builds are the debug builds unless a test says otherwise.
    static inline std::optional<bool> developmentBuildOverride;
    static bool isDevelopmentBuild();

    template <class M>
    static void Log(const M& szText) {
        writeInfo(logtext::of(szText));
    }
    // callstackDepth != 0: the text becomes the call-site text.
    template <class M>
    static void Log(const M& str, ZB::debug::cat eType, int callstackDepth,
                    kxCallSite site = kxCallSite::current()) {
        (void)eType;
        const std::string text = logtext::of(str);
        writeInfo(callstackDepth != 0 ? callSite(text, site) : text);
    }
    // "[function] message\nFile : file, Line : line" for the call site. The depth names how far
    // up the call was made; the site is always the direct caller's.
    template <class M>
    static std::string LogWithLineInKXDebug(const M& message, int nDepth,
                                            kxCallSite site = kxCallSite::current()) {
        (void)nDepth;
        return callSite(logtext::of(message), site);
    }
    template <class M>
    static std::string LogWithLine(const M& message, int nDepth,
                                   kxCallSite site = kxCallSite::current()) {
        (void)nDepth;
        return callSite(logtext::of(message), site);
    }
    template <class M>
    static void LogError(const M& szText, ZB::debug::cat eType, bool output,
                         kxCallSite site = kxCallSite::current()) {
        if (output) ZB::debug::logerror(static_cast<int>(eType), callSite(logtext::of(szText), site), 0, nullptr);
    }
    template <class M>
    static void LogError(const M& szText, bool withCallStack, int callstackDepth,
                         kxCallSite site = kxCallSite::current()) {
        (void)callstackDepth;
        if (!isDevelopmentBuild()) return;
        const std::string text = logtext::of(szText);
        writeError(withCallStack ? callSite(text, site) : text);
    }
    // Without withCallStack a development build writes the plain text, as LogError does.
    template <class M>
    static void LogWarning(const M& szText, bool withCallStack, int callstackDepth,
                           kxCallSite site = kxCallSite::current()) {
        (void)callstackDepth;
        if (!isDevelopmentBuild()) return;
        const std::string text = logtext::of(szText);
        writeWarning(withCallStack ? callSite(text, site) : text);
    }

    static std::string callSite(const std::string& message, const kxCallSite& site);

private:
    static void writeInfo(const std::string& text);
    static void writeWarning(const std::string& text);
    static void writeError(const std::string& text);
};
