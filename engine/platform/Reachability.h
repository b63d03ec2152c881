#pragma once
// Whether the device really reaches the internet. A verifier keeps a status that the game
// reads on the main thread; setting it to pending verification makes it verify again.
//
// The desktop verifier asks a configured address over HTTP on a worker thread (bounded by
// time-outs) and hands the answer to the main thread through MainThreadQueue.

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ReachabilityStatus : int { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, NetVerified = 4 };
std::string_view reachabilityStatusName(ReachabilityStatus status);

class ReachabilityVerifier {
public:
    virtual ~ReachabilityVerifier() = default;
    virtual ReachabilityStatus status() const = 0;
    virtual void setPendingVerification() = 0;
};

struct HttpReachabilityOptions {
    // No address is built in: a site sets "reachability_url" (an endpoint answering 204).
    static constexpr const char* kDefaultUrl = "";
    std::string url = kDefaultUrl;
    long expectedStatus = 204;
    long timeoutMs = 4000;
    // From the settings "reachability_url" and "reachability_expected_status".
    static HttpReachabilityOptions fromSettings();
};

// Offline: no answer (no route, refused, timed out). Mismatch: something answered but not with
// the expected status, as a captive portal does. Error: the address cannot be asked (not
// http or https). Verified: the expected answer came.
class HttpReachabilityVerifier final : public ReachabilityVerifier {
public:
    // Starts the first verification at once.
    explicit HttpReachabilityVerifier(HttpReachabilityOptions options = HttpReachabilityOptions::fromSettings());
    // Waits for a check under way (bounded by its time-outs).
    ~HttpReachabilityVerifier() override;
    HttpReachabilityVerifier(const HttpReachabilityVerifier&) = delete;
    HttpReachabilityVerifier& operator=(const HttpReachabilityVerifier&) = delete;

    ReachabilityStatus status() const override;
    void setPendingVerification() override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// A verifier for tests: `script` gives the statuses of the coming reads, one per read, the
// last one staying; `set` fixes the status.
class FakeReachability final : public ReachabilityVerifier {
public:
    ReachabilityStatus status() const override;
    void setPendingVerification() override;

    void set(ReachabilityStatus status);
    void script(std::vector<ReachabilityStatus> statuses);

    std::atomic<int> rechecks{0};
    mutable std::atomic<int> reads{0};

private:
    mutable std::mutex m_mutex;
    mutable std::deque<ReachabilityStatus> m_script;
    mutable ReachabilityStatus m_status = ReachabilityStatus::PendingVerification;
};

}  // namespace engine
