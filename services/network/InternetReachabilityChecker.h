#pragma once
// Status of the internet connection from a reachability verifier: a query, a forced re-check,
// and a polling task that reports the first status and every change to a callback until the
// network is verified. No flow of the game uses it yet.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/platform/Reachability.h"
#include "framework/core/UniqueComponent.h"

class InternetReachabilityChecker : public UniqueComponent<InternetReachabilityChecker> {
public:
    using eNetStatus = engine::ReachabilityStatus;
    using StatusChangedDelegate = std::function<void(eNetStatus)>;

    // Callbacks that may be added and removed from any thread.
    class StatusDelegateList {
    public:
        int add(StatusChangedDelegate fn);
        void remove(int token);
        bool empty() const;
        void invoke(eNetStatus status) const;

    private:
        mutable std::mutex m_mutex;
        std::vector<std::pair<int, StatusChangedDelegate>> m_list;
        int m_next = 1;
    };

    void onCreate() override;

    // Error when there is no verifier.
    eNetStatus GetStatus() const;
    void ForcedReCheck();
    void StartCheckNetwork(StatusChangedDelegate fnStatus);
    void StartCheckNetwork(std::function<void()> fnNetVerifiedAction, StatusChangedDelegate fnErrorAction);
    void StopCheckNetwork();
    void CallBack_StatusChangedDelegate(eNetStatus newStatus);

    engine::Task coNetChecker(StatusChangedDelegate fnStatus);

    // Set where the checker is placed; may be absent.
    std::shared_ptr<engine::ReachabilityVerifier> m_verifier;
    StatusDelegateList OnstatusChangedDelegate;

private:
    std::vector<engine::TaskHandle> m_checkers;
};
