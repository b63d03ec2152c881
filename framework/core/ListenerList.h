#pragma once
// Listeners that can be added and removed by the token add() returns; called in the order added.

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) {
        int token = m_next++;
        m_listeners.emplace_back(token, std::move(listener));
        return token;
    }
    void remove(int token) {
        std::erase_if(m_listeners, [token](const auto& entry) { return entry.first == token; });
    }
    void clear() { m_listeners.clear(); }
    bool empty() const { return m_listeners.empty(); }
    std::size_t size() const { return m_listeners.size(); }

    // A listener added or removed by another listener takes effect from the next call.
    void operator()(Args... args) const {
        auto listeners = m_listeners;
        for (auto& [token, listener] : listeners)
            if (listener) listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_next = 1;
};
