#pragma once
// The engine log: every line of the program ends up here. Lines go to standard error, to an
// optional log file and to any number of extra sinks (the test harness reads the log that way).
// Safe to call from any thread.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view text);
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }

    // Opens `folder/name` for this run. The previous run's file is kept beside it as
    // `name` with ".prev" before the extension, so the log never grows without bound.
    static bool openFile(const std::filesystem::path& folder, std::string_view name);
    static void closeFile();
    static std::filesystem::path filePath();

    static void setStderr(bool on);

    // Returns an id for removeSink. Sinks are called under the log's lock: they must not log.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// The current call stack as text, one line per active call, innermost first, starting at the
// caller of this function (`skip` drops further frames).
std::string stackTrace(int skip = 0);

}  // namespace engine
