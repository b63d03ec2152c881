/*
 * Records analytics events either as JSON lines appended to a size-limited file or, in the fake,
 * in memory. Callers reach the current service through shared() or sharedPtr(), which build the
 * file version on first use unless setShared() has installed another. Each file event is formatted
 * first; then, under a mutex, the file is rotated if needed and the line appended. Failures to
 * rotate or write are logged, not returned to the caller.
 */
#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

RunScoped<std::shared_ptr<AnalyticsService>> g_service;

std::string isoUtc(WallClock::TimePoint instant) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(instant.time_since_epoch()).count();
    long long secs = ms / 1000;
    long long rest = ms % 1000;
    // Division truncates towards zero, so times before 1970 need a borrow: -1 ms becomes second -1
    // with 999 ms, written 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += 1000;
        secs -= 1;
    }
    std::time_t t = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec, rest);
}

bool appendAll(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // write may take only part of the bytes, so the loop goes on with the rest.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Some file systems report a failed write only on close.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

namespace analytics {
std::string_view statusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}
}  // namespace analytics

// The result includes the surrounding quotes. Line breaks in the text are escaped, which keeps
// each event on one line of the file.
std::string jsonQuote(std::string_view text) {
    // Bytes that are not UTF-8 become U+FFFD: copied through, they would make the line invalid.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The reference does not keep the service alive; code that holds on to it across a setShared()
// needs sharedPtr().
AnalyticsService& AnalyticsService::shared() { return *sharedPtr(); }

// The size setting is read only when the service is built, so a later change has no effect on an
// existing one.
std::shared_ptr<AnalyticsService> AnalyticsService::sharedPtr() {
    auto& service = g_service.get();
    if (!service) {
        Runtime& runtime = Runtime::current();
        std::size_t limit = FileAnalytics::kDefaultMaxBytes;
        if (auto text = Settings::shared().get("analytics_max_bytes")) {
            try {
                // Leading digits are enough, so "2048 bytes" gives 2048. Text without any, or a
                // number out of range, throws and leaves the default; "100" is raised to 1024
                // below.
                limit = static_cast<std::size_t>(std::stoull(*text));
            } catch (const std::exception&) {
                Log::error("The setting analytics_max_bytes is not a number; using the default");
            }
            if (limit < 1024) limit = 1024;  // smaller would rotate on nearly every event
        }
        service = std::make_shared<FileAnalytics>(runtime.dataFolder(), runtime.wallClock(),
                                                  FileAnalytics::kDefaultFileName, limit);
    }
    return service;
}

// Passing null makes the next sharedPtr() build a new file service.
void AnalyticsService::setShared(std::shared_ptr<AnalyticsService> service) { g_service.get() = std::move(service); }

FileAnalytics::FileAnalytics(const DataFolder& folder, const WallClock& clock, std::string fileName, std::size_t maxBytes)
    : m_folder(folder), m_clock(clock), m_fileName(std::move(fileName)), m_maxBytes(maxBytes) {}

// Runs the callback on the calling thread, before returning.
void FileAnalytics::checkDependencies(std::function<void(analytics::DependencyStatus)> done) {
    // Nothing to resolve for a file.
    if (done) done(analytics::DependencyStatus::Available);
}

// The mark goes before the last extension and the folder stays: "logs/events.txt" becomes
// "logs/events.1.txt".
std::string FileAnalytics::rotatedFileName() const {
    std::filesystem::path p(m_fileName);
    return (p.parent_path() / (p.stem().string() + ".1" + p.extension().string())).string();
}

// Assembled by hand, so time, name and parameters keep this order and the parameters the caller's.
// A repeated parameter name is written twice.
std::string FileAnalytics::formatLine(std::string_view isoTime, std::string_view name,
                                      const std::vector<AnalyticsParameter>& parameters) {
    std::string line = "{\"time\":" + jsonQuote(isoTime) + ",\"name\":" + jsonQuote(name) + ",\"parameters\":{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) line += ',';
        line += jsonQuote(parameters[i].name) + ':' + jsonQuote(parameters[i].value);
    }
    line += "}}";
    return line;
}

void FileAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line = formatLine(isoUtc(m_clock.now()), name, parameters) + '\n';
    // Held from the size check to the append, so two threads cannot both rotate or slip a line in
    // between.
    std::lock_guard lock(m_mutex);
    auto file = m_folder.resolve(m_fileName);
    auto rotated = m_folder.resolve(rotatedFileName());
    if (!file || !rotated) return;  // refused names are logged by the folder
    std::error_code ec;
    if (file->has_parent_path()) std::filesystem::create_directories(file->parent_path(), ec);
    const auto size = std::filesystem::file_size(*file, ec);
    // With a limit of 1024, a file of 1000 bytes and a line of 100 rotates. A missing file sets ec
    // and an empty one has size 0, so neither rotates, and a line longer than the limit is still
    // written.
    if (!ec && size > 0 && size + line.size() > m_maxBytes) {
        // Replaces the previously rotated file, so only one older file is kept. If it fails, the
        // event is still appended to the current file, past the limit.
        std::filesystem::rename(*file, *rotated, ec);
        if (ec) Log::error(fmt::format("Could not rotate {}: {}", file->string(), ec.message()));
    }
    std::string error;
    if (!appendAll(*file, line, error))
        Log::error(fmt::format("Could not write the analytics event {} to {}: {}", name, file->string(), error));
}

void FakeAnalytics::checkDependencies(std::function<void(analytics::DependencyStatus)> done) {
    // Counted even without a callback.
    ++checks;
    if (!done) return;
    if (completeOnWorkerThread) {
        std::thread worker([done, s = status] { done(s); });
        // The callback runs on another thread but has finished when this returns. It must not wait
        // for the calling thread, which is blocked here.
        worker.join();
    } else {
        done(status);
    }
}

void FakeAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(Event{std::string(name), parameters});
}

// Returns a copy, so the caller can go through it while other threads keep logging.
std::vector<FakeAnalytics::Event> FakeAnalytics::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

// Drops the events only; the count of checks and the status stay.
void FakeAnalytics::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
}

}  // namespace engine
