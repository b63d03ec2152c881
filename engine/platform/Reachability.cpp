/*
 * Verifies the connection with one HTTP GET at a time on a worker thread and brings the answer
 * back to the main thread, where the bookkeeping flags live. A request made during a check sets a
 * flag, and the old answer is then thrown away for a fresh check. The worker and its closure hold
 * the shared state weakly, so an answer that arrives after the verifier is gone is dropped. A
 * lock-guarded, scripted fake serves tests.
 */
#include "engine/platform/Reachability.h"

#include <fmt/format.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Browser.h"
#include "engine/platform/MainThreadQueue.h"

namespace engine {

std::string_view reachabilityStatusName(ReachabilityStatus status) {
    switch (status) {
        case ReachabilityStatus::Offline: return "Offline";
        case ReachabilityStatus::PendingVerification: return "PendingVerification";
        case ReachabilityStatus::Error: return "Error";
        case ReachabilityStatus::Mismatch: return "Mismatch";
        case ReachabilityStatus::NetVerified: return "NetVerified";
    }
    return "Unknown";
}

HttpReachabilityOptions HttpReachabilityOptions::fromSettings() {
    HttpReachabilityOptions o;
    const Settings& settings = Settings::shared();
    o.url = settings.get("reachability_url", kDefaultUrl);
    if (auto expected = settings.get("reachability_expected_status")) {
        try {
            // std::stol reads leading digits and ignores what follows, so "200 OK" gives 200. Text
            // without leading digits, or a value too large for long, throws and leaves 204 in
            // place.
            o.expectedStatus = std::stol(*expected);
        } catch (const std::exception&) {
            Log::error("The setting reachability_expected_status is not a number; expecting 204");
        }
    }
    return o;
}

struct HttpReachabilityVerifier::State {
    HttpReachabilityOptions options;
    std::atomic<ReachabilityStatus> status{ReachabilityStatus::PendingVerification};
    // Main thread only.
    std::thread worker;
    bool checking = false;
    bool again = false;
};

namespace {

// A transport error counts as Offline before the status is looked at; with 204 expected, a plain
// 200 gives Mismatch.
ReachabilityStatus classify(const HttpResponse& response, long expectedStatus) {
    if (!response.error.empty()) return ReachabilityStatus::Offline;
    return response.status == expectedStatus ? ReachabilityStatus::NetVerified : ReachabilityStatus::Mismatch;
}

void startCheck(const std::shared_ptr<HttpReachabilityVerifier::State>& state);

}  // namespace

HttpReachabilityVerifier::HttpReachabilityVerifier(HttpReachabilityOptions options) : m_state(std::make_shared<State>()) {
    m_state->options = std::move(options);
    startCheck(m_state);
}

HttpReachabilityVerifier::~HttpReachabilityVerifier() {
    // Destroying a std::thread that is still joinable ends the process, so the worker is joined
    // before the state goes.
    if (m_state->worker.joinable()) m_state->worker.join();
}

ReachabilityStatus HttpReachabilityVerifier::status() const { return m_state->status.load(); }

void HttpReachabilityVerifier::setPendingVerification() {
    m_state->status = ReachabilityStatus::PendingVerification;
    if (m_state->checking) {
        m_state->again = true;  // the answer under way may predate what made the caller ask
        return;
    }
    startCheck(m_state);
}

namespace {

void startCheck(const std::shared_ptr<HttpReachabilityVerifier::State>& state) {
    HttpReachabilityVerifier::State& s = *state;
    const std::string scheme = urlScheme(s.options.url);
    if (scheme != "http" && scheme != "https") {
        Log::error("The reachability address must start with http:// or https://");
        // checking stays false on this path, so a later setPendingVerification comes back here and
        // reports Error again.
        s.status = ReachabilityStatus::Error;
        return;
    }
    if (s.worker.joinable()) s.worker.join();  // finished: its answer has been handled
    s.checking = true;
    s.again = false;
    HttpRequest request;
    request.url = s.options.url;
    request.connectTimeoutMs = s.options.timeoutMs;
    request.totalTimeoutMs = s.options.timeoutMs;
    request.maxBodyBytes = 64 * 1024;
    const long expected = s.options.expectedStatus;
    // With a strong reference the worker could become the last owner and destroy the state, its
    // own std::thread included, from inside.
    std::weak_ptr<HttpReachabilityVerifier::State> weak = state;
    s.worker = std::thread([request = std::move(request), expected, weak] {
        const ReachabilityStatus result = classify(HttpClient::get(request), expected);
        MainThreadQueue::post([weak, result] {
            auto state = weak.lock();
            if (!state) return;
            state->checking = false;
            if (state->again) {
                // Verify once more rather than report an answer older than the request.
                startCheck(state);
                return;
            }
            state->status = result;
        });
    });
}

}  // namespace

void FakeReachability::set(ReachabilityStatus status) {
    std::lock_guard lock(m_mutex);
    m_script.clear();
    m_status = status;
}

// The present status holds until the next read: after {Offline, NetVerified} the reads give
// Offline, NetVerified, NetVerified.
void FakeReachability::script(std::vector<ReachabilityStatus> statuses) {
    std::lock_guard lock(m_mutex);
    m_script.assign(statuses.begin(), statuses.end());
}

ReachabilityStatus FakeReachability::status() const {
    std::lock_guard lock(m_mutex);
    ++reads;
    if (!m_script.empty()) {
        m_status = m_script.front();
        m_script.pop_front();
    }
    return m_status;
}

void FakeReachability::setPendingVerification() {
    std::lock_guard lock(m_mutex);
    ++rechecks;
    // Leftover script entries would otherwise replace the pending status on the next read.
    m_script.clear();
    m_status = ReachabilityStatus::PendingVerification;
}

}  // namespace engine
