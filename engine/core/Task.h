#pragma once
// Tasks: C++20 coroutines resumed by the runtime's frame loop. A task belongs to an owner
// (usually a component); it ends, unfinished and silently, when the owner is destroyed or
// deactivated. Its first step runs inside the call that starts it; every wait resumes no
// earlier than the next frame.
//
//     engine::Task blink(Lamp* self) {
//         for (;;) { self->toggle(); co_await engine::seconds(0.5f); }
//     }
//     component->startTask(blink(component));

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class TaskHandle;

enum class WaitKind { None, Frame, ScaledTime, RealTime, Condition, Task, EndOfFrame };

struct TaskWait {
    WaitKind kind = WaitKind::None;
    double until = 0.0;               // ScaledTime / RealTime: the clock value to reach
    std::function<bool()> condition;  // Condition: resume once it holds
    std::uint64_t task = 0;           // Task: resume once this task has ended
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Lazily started: the scheduler runs the first step when the task is started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // `co_await child()` inside a task starts the child for the same owner and resumes once it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle m_handle;
};

// A started task, by id. Reads as done once the task has ended or was stopped.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::uint64_t id) : m_id(id) {}
    std::uint64_t id() const { return m_id; }
    bool done() const;
    void stop() const;
    explicit operator bool() const { return m_id != 0; }

    struct Awaiter {
        std::uint64_t id;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Task::Handle h) noexcept {
            h.promise().wait = TaskWait{WaitKind::Task, 0.0, {}, id};
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{m_id}; }

private:
    std::uint64_t m_id = 0;
};

namespace detail {
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
// Starts `child` for the owner of the task being resumed now and returns its id.
std::uint64_t startChildTask(Task child);
double scaledNow();
double realNow();
}  // namespace detail

struct Task::ChildAwaiter {
    Task child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) {
        std::uint64_t id = detail::startChildTask(std::move(child));
        h.promise().wait = TaskWait{WaitKind::Task, 0.0, {}, id};
    }
    void await_resume() const noexcept {}
};
inline Task::ChildAwaiter Task::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Resume in the next frame.
inline detail::WaitAwaiter nextFrame() { return {TaskWait{WaitKind::Frame, 0.0, {}, 0}}; }
// Resume once `s` seconds of game time (which follows the time scale) have passed; 0 is the next frame.
inline detail::WaitAwaiter seconds(double s) {
    return {TaskWait{WaitKind::ScaledTime, detail::scaledNow() + s, {}, 0}};
}
// Resume once `s` seconds of real time have passed, whatever the time scale.
inline detail::WaitAwaiter realSeconds(double s) {
    return {TaskWait{WaitKind::RealTime, detail::realNow() + s, {}, 0}};
}
// Resume in the first later frame in which `condition` holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {TaskWait{WaitKind::Condition, 0.0, std::move(condition), 0}};
}
// Resume at the end of this frame, after drawing.
inline detail::WaitAwaiter endOfFrame() { return {TaskWait{WaitKind::EndOfFrame, 0.0, {}, 0}}; }

}  // namespace engine
