#pragma once
// Runs tasks and delayed calls for the frame loop. Owned by the Runtime.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {

class TaskScheduler {
public:
    ~TaskScheduler();

    // Runs the first step now. The returned handle reads as done when the task ends within it.
    TaskHandle start(Task task, HandleId owner, std::uint64_t frame);
    // Starts a child for the owner of the task whose step is running now.
    TaskHandle startChild(Task task, std::uint64_t frame);

    // Frame, timed, condition and task waits begun in an earlier frame.
    void resumeDue(std::uint64_t frame, double scaledNow, double realNow);
    // End-of-frame waits, including those begun during this frame.
    void resumeEndOfFrame(std::uint64_t frame);

    void stop(std::uint64_t id);
    void stopOwner(HandleId owner);
    bool alive(std::uint64_t id) const;
    std::size_t count() const { return m_byId.size(); }
    void clear();

private:
    struct Record {
        std::uint64_t id = 0;
        Task::Handle handle;
        HandleId owner;
        std::uint64_t waitFrame = 0;
        bool running = false;
        bool finished = false;
        bool cancelled = false;
    };

    void step(Record& record, std::uint64_t frame);
    void finish(Record& record);
    void compact();
    static bool ownerAlive(const Record& record);

    std::vector<std::unique_ptr<Record>> m_records;  // in start order
    std::unordered_map<std::uint64_t, Record*> m_byId;
    Record* m_current = nullptr;
    std::uint64_t m_nextId = 1;
    bool m_needsCompact = false;
};

// Delayed calls by name on game time: due calls run in order of due time, first in first out.
class DelayedCalls {
public:
    void add(HandleId owner, std::string name, double due, std::function<void()> call);
    void cancel(HandleId owner, std::string_view name);
    void cancelOwner(HandleId owner);
    bool pending(HandleId owner, std::string_view name) const;
    bool pending(HandleId owner) const;
    void runDue(double now);
    void clear() { m_calls.clear(); }

private:
    struct Call {
        HandleId owner;
        std::string name;
        double due = 0.0;
        std::uint64_t sequence = 0;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> m_calls;
    std::uint64_t m_nextSequence = 1;
};

}  // namespace engine
