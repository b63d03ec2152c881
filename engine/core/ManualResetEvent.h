#pragma once
// An event that stays signalled until reset: every wait returns at once while it is set.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool signalled = false) : m_set(signalled) {}

    void Set() {
        {
            std::lock_guard guard(m_lock);
            m_set = true;
        }
        m_changed.notify_all();
    }
    void Reset() {
        std::lock_guard guard(m_lock);
        m_set = false;
    }
    bool IsSet() const {
        std::lock_guard guard(m_lock);
        return m_set;
    }
    // True when signalled within the wait.
    bool WaitOne(std::chrono::milliseconds wait) {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, wait, [this] { return m_set; });
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_set;
};

}  // namespace engine
