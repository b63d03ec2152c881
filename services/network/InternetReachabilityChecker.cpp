/*
 * Reports the connection status in two separate ways. StartCheckNetwork starts a task that reads
 * GetStatus about once a second, calls back on the first reading and on each change, and ends at
 * NetVerified; the handles stay in m_checkers so StopCheckNetwork can end the tasks together.
 * CallBack_StatusChangedDelegate instead passes a given status to the callbacks registered in
 * OnstatusChangedDelegate, which the polling tasks never touch.
 */
#include "services/network/InternetReachabilityChecker.h"

#include <string>

#include "engine/core/Runtime.h"
#include "framework/logging/Debug.h"

int InternetReachabilityChecker::StatusDelegateList::add(StatusChangedDelegate fn) {
    std::lock_guard lock(m_mutex);
    // Tokens are not handed out again after a removal: add, add, remove(1), add gives 1, 2 and
    // then 3, so an old token can't remove a newer callback.
    const int token = m_next++;
    m_list.emplace_back(token, std::move(fn));
    return token;
}

void InternetReachabilityChecker::StatusDelegateList::remove(int token) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_list, [token](const auto& e) { return e.first == token; });
}

bool InternetReachabilityChecker::StatusDelegateList::empty() const {
    std::lock_guard lock(m_mutex);
    return m_list.empty();
}

void InternetReachabilityChecker::StatusDelegateList::invoke(eNetStatus status) const {
    std::vector<std::pair<int, StatusChangedDelegate>> copy;
    {
        // The lock covers the copy alone. The mutex is not recursive, so a callback that called
        // add or remove with it still held would block itself.
        std::lock_guard lock(m_mutex);
        copy = m_list;  // a callback may add or remove callbacks
    }
    for (auto& [token, fn] : copy)
        if (fn) fn(status);
}

void InternetReachabilityChecker::onCreate() { setInstance(); }

InternetReachabilityChecker::eNetStatus InternetReachabilityChecker::GetStatus() const {
    return m_verifier ? m_verifier->status() : eNetStatus::Error;
}

void InternetReachabilityChecker::ForcedReCheck() {
    if (!m_verifier) {
        Debug::LogError("m_verifier 가 null 이라서 ForcedReCheck 를 할 수 없습니다");
        return;
    }
    m_verifier->setPendingVerification();
}

void InternetReachabilityChecker::StartCheckNetwork(StatusChangedDelegate fnStatus) {
    // Drops the handles of finished tasks, or the list would grow with each check that ran to its
    // end.
    std::erase_if(m_checkers, [](const engine::TaskHandle& t) { return t.done(); });
    m_checkers.push_back(startTask(coNetChecker(std::move(fnStatus))));
}

void InternetReachabilityChecker::StartCheckNetwork(std::function<void()> fnNetVerifiedAction,
                                                    StatusChangedDelegate fnErrorAction) {
    StartCheckNetwork([this, fnNetVerifiedAction, fnErrorAction](eNetStatus status) {
        Debug::Log("StartCheckNetwork eNetStatus : " + std::string(engine::reachabilityStatusName(status)));
        if (status == eNetStatus::NetVerified) {
            if (fnNetVerifiedAction) fnNetVerifiedAction();
            StopCheckNetwork();
            return;
        }
        // Polling goes on after this, so the error action may run several times, once for each
        // reported status other than NetVerified.
        if (fnErrorAction) fnErrorAction(status);
    });
}

void InternetReachabilityChecker::StopCheckNetwork() {
    for (const auto& t : m_checkers) t.stop();
    m_checkers.clear();
}

void InternetReachabilityChecker::CallBack_StatusChangedDelegate(eNetStatus newStatus) {
    if (!OnstatusChangedDelegate.empty()) OnstatusChangedDelegate.invoke(newStatus);
}

// The callback is taken by value because the coroutine keeps using it after the caller has
// returned.
engine::Task InternetReachabilityChecker::coNetChecker(StatusChangedDelegate fnStatus) {
    eNetStatus last = eNetStatus::Error;
    bool reported = false;
    while (true) {
        const eNetStatus status = GetStatus();
        if (!fnStatus) {
            Debug::LogError("coNetChecker 을 하려 했으나 fnStatus 가 null인 상태라 할수가 없다");
            co_return;
        }
        // The flag is needed because `last` starts as Error: a first reading of Error would
        // otherwise pass for no change. Readings Error, Error, NetVerified give two calls, Error
        // and NetVerified.
        if (!reported) {
            last = status;
            reported = true;
            fnStatus(status);
        }
        if (status != last) {
            last = status;
            fnStatus(status);
        }
        if (status == eNetStatus::NetVerified) co_return;
        co_await engine::seconds(1.0);
    }
}
