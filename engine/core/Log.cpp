/*
 * Writes each message under one mutex to standard error, the log file and the sinks. The first two
 * get a line with time and level, while sinks get the bare level and text. A failing log file is
 * reported through the other outputs, once per run of failures. The stack trace at the end shares
 * no state with the log.
 */
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The other fields are read and written with the mutex held.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    bool fileFailing = false;  // reported once until a write succeeds again
    bool toStderr = true;
    // Ids are not reused, so removing a sink twice cannot hit a newer one.
    int nextSinkId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& state() {
    static LogState* s = new LogState;  // never destroyed: threads may log during static teardown
    return *s;
}

std::string timestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Keeps the part below a second: 5123 ms leaves 123.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

namespace {

std::string formatLine(LogLevel level, std::string_view text) {
    std::string line = timestamp();
    line += " [";
    line += logLevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    return line;
}

}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Held until the last sink returns, so lines of different threads do not mix. The mutex is not
    // recursive, which is why a sink must not log.
    std::lock_guard lock(s.mutex);
    std::string failure;
    if (s.toStderr || s.file) {
        const std::string line = formatLine(level, text);
        if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
        if (s.file) {
            // Cleared first so that the failure text cannot name an error left by an earlier call.
            errno = 0;
            // Flushing each line gets it out of the stdio buffer before a crash could lose it, and
            // makes a full disk show up at this line.
            const bool written =
                std::fwrite(line.data(), 1, line.size(), s.file) == line.size() && std::fflush(s.file) == 0;
            if (!written && !s.fileFailing)  // a full disk or a file-size limit: say so where it can be read
                failure = "could not write the log file " + s.path.string() + ": " + std::strerror(errno);
            // The stream keeps its error indicator until it is cleared; the file stays open and
            // the next message tries it again.
            if (!written) std::clearerr(s.file);
            s.fileFailing = !written;
        }
    }
    for (auto& [id, sink] : s.sinks) sink(level, text);
    if (failure.empty()) return;
    if (s.toStderr) {
        const std::string line = formatLine(LogLevel::Error, failure);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // The failure follows the message that hit it and is not sent to the file.
    for (auto& [id, sink] : s.sinks) sink(LogLevel::Error, failure);
}

// Errors from the folder and rename steps are dropped; only opening the new file decides the
// result. After a failure there is no log file, as the earlier one is already closed.
bool Log::openFile(const std::filesystem::path& folder, std::string_view name) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path path = folder / std::string(name);
    std::filesystem::path prev = path;
    // For "game.log" the extension becomes ".prev.log", giving "game.prev.log". The rename
    // replaces an older file of that name.
    prev.replace_extension(".prev" + path.extension().string());
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, prev, ec);
    s.file = std::fopen(path.c_str(), "w");
    s.path = s.file ? path : std::filesystem::path{};
    s.fileFailing = false;
    return s.file != nullptr;
}

void Log::closeFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
}

std::filesystem::path Log::filePath() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void Log::setStderr(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

namespace {

// "binary(mangled+0x1f) [0x...]" -> "demangled" when the symbol is known.
std::string describeFrame(const char* raw) {
    std::string text = raw;
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol, such as "app(+0x1f)", has the plus right after the bracket and is
    // returned as it came.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    // The demangler allocates with malloc, hence free. "app(_Z3foov+0x1f)" yields "foo() in app";
    // a name it rejects, such as a C function's, is shown unchanged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    std::string where = text.substr(0, open);
    if (status == 0 && name) return std::string(name.get()) + " in " + where;
    return mangled + " in " + where;
}

}  // namespace

std::string stackTrace(int skip) {
    void* frames[64];
    int count = ::backtrace(frames, 64);
    // The strings share one malloc block with the array, so a single free releases them all. A
    // null result turns each frame into "?".
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(symbols ? describeFrame(symbols.get()[i]) : std::string("?"));
    // Start after this function's own frame, wherever an interposed backtrace put it.
    std::size_t first = 1;
    // If this function is found at index 1, the trace starts at 2; if its name is not found, it
    // starts at 1.
    for (std::size_t i = 0; i < lines.size() && i < 4; ++i)
        if (lines[i].find("engine::stackTrace") != std::string::npos) first = i + 1;
    std::string out;
    for (std::size_t i = first + static_cast<std::size_t>(skip); i < lines.size(); ++i) {
        out += lines[i];
        out += '\n';
    }
    return out;
}

}  // namespace engine
