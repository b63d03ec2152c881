#pragma once
// A class-wide value that starts afresh with every run (every Runtime), for state the game
// keeps "once per run": the event numbering, the handler queues, settings-loaded flags.

#include <cstdint>

namespace engine {

std::uint64_t currentRunId();

template <class T>
class RunScoped {
public:
    T& get() {
        std::uint64_t run = currentRunId();
        if (run != m_run) {
            m_value = T{};
            m_run = run;
        }
        return m_value;
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }

private:
    T m_value{};
    std::uint64_t m_run = ~std::uint64_t{0};
};

}  // namespace engine
