#pragma once
// Usage analytics: named events with (name, text) parameters. Reached through
// `AnalyticsService::shared()` (one per run, replaceable for tests). The desktop service writes
// each event as one JSON line to a file in the data folder, so what would be sent can be read.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class DataFolder;
class WallClock;

struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The service's standard names.
namespace analytics {
inline constexpr const char* kEventSelectContent = "select_content";
inline constexpr const char* kEventShare = "share";
inline constexpr const char* kEventLogin = "login";
inline constexpr const char* kParameterItemId = "item_id";
inline constexpr const char* kParameterContentType = "content_type";

// Dependency-check statuses; 0 means the service can be used.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
std::string_view statusName(DependencyStatus status);
}  // namespace analytics

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Completes later, possibly on another thread, with the service's status.
    virtual void checkDependencies(std::function<void(analytics::DependencyStatus)> done) = 0;
    virtual void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    void logEvent(std::string_view name) { logEvent(name, {}); }

    static AnalyticsService& shared();
    // The same, for a holder that may outlive the run's use of it (a late continuation).
    static std::shared_ptr<AnalyticsService> sharedPtr();
    static void setShared(std::shared_ptr<AnalyticsService> service);
};

// One JSON object per line, {"time": UTC ISO-8601 with milliseconds, "name": ..., "parameters":
// {name: text, ...}}, appended to `fileName`. Past `maxBytes` the file moves to
// "<stem>.1<ext>" (replacing an older one) and a fresh file starts, so at most about twice the
// limit is kept. Write failures are logged and the event is dropped.
class FileAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kDefaultFileName = "analytics.jsonl";
    static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;

    // `folder` and `clock` must outlive the service (the run's own do).
    FileAnalytics(const DataFolder& folder, const WallClock& clock, std::string fileName = kDefaultFileName,
                  std::size_t maxBytes = kDefaultMaxBytes);

    void checkDependencies(std::function<void(analytics::DependencyStatus)> done) override;
    using AnalyticsService::logEvent;
    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    const std::string& fileName() const { return m_fileName; }
    std::string rotatedFileName() const;

    // The line written for an event (without the line break).
    static std::string formatLine(std::string_view isoTime, std::string_view name,
                                  const std::vector<AnalyticsParameter>& parameters);

private:
    const DataFolder& m_folder;
    const WallClock& m_clock;
    std::string m_fileName;
    std::size_t m_maxBytes;
    std::mutex m_mutex;
};

// Records events in memory; the dependency check completes with `status`, on a new thread when
// `completeOnWorkerThread` is set (joined before the call returns, so tests stay ordered).
class FakeAnalytics final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        bool operator==(const Event&) const = default;
    };

    void checkDependencies(std::function<void(analytics::DependencyStatus)> done) override;
    using AnalyticsService::logEvent;
    void logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<Event> events() const;
    void clear();

    analytics::DependencyStatus status = analytics::DependencyStatus::Available;
    bool completeOnWorkerThread = false;
    int checks = 0;

private:
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

// JSON string literal of UTF-8 text (quotes, backslashes and control characters escaped; a
// byte sequence that is not UTF-8 becomes U+FFFD).
std::string jsonQuote(std::string_view text);

}  // namespace engine
