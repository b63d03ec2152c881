#pragma once
// A flag that threads can wait on: set, it lets every waiter through until it is reset.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet) : m_set(initiallySet) {}

    void set() {
        {
            std::lock_guard lock(m_mutex);
            m_set = true;
        }
        m_changed.notify_all();
    }
    void reset() {
        std::lock_guard lock(m_mutex);
        m_set = false;
    }
    bool isSet() const {
        std::lock_guard lock(m_mutex);
        return m_set;
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_set; });
    }
    // False when the time ran out before the event was set.
    bool waitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [this] { return m_set; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set;
};

}  // namespace engine
