#include "engine/core/TaskScheduler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
// Timed waits compare sums of frame times; absorb the rounding of those sums.
constexpr double kTimeEpsilon = 1e-6;

std::string describeOwner(HandleId owner) {
    if (Object* o = detail::lookupHandle(owner)) return o->toString();
    return "no owner";
}
}  // namespace

TaskScheduler::~TaskScheduler() { clear(); }

TaskHandle TaskScheduler::start(Task task, HandleId owner, std::uint64_t frame) {
    if (!task.valid()) return {};
    auto record = std::make_unique<Record>();
    record->id = m_nextId++;
    record->handle = task.release();
    record->owner = owner;
    Record* r = record.get();
    m_records.push_back(std::move(record));
    m_byId.emplace(r->id, r);
    TaskHandle handle(r->id);
    step(*r, frame);
    return handle;
}

TaskHandle TaskScheduler::startChild(Task task, std::uint64_t frame) {
    HandleId owner = m_current ? m_current->owner : HandleId{};
    return start(std::move(task), owner, frame);
}

bool TaskScheduler::ownerAlive(const Record& record) {
    return record.owner.index == 0 || detail::lookupHandle(record.owner) != nullptr;
}

void TaskScheduler::step(Record& record, std::uint64_t frame) {
    if (!ownerAlive(record)) {
        finish(record);
        return;
    }
    Record* previous = m_current;
    m_current = &record;
    record.running = true;
    record.handle.promise().wait = TaskWait{};
    record.handle.resume();
    record.running = false;
    m_current = previous;
    record.waitFrame = frame;
    if (record.cancelled || record.handle.done()) finish(record);
}

void TaskScheduler::finish(Record& record) {
    if (record.finished) return;
    record.finished = true;
    if (record.handle) {
        if (!record.cancelled && record.handle.done() && record.handle.promise().error) {
            try {
                std::rethrow_exception(record.handle.promise().error);
            } catch (const std::exception& e) {
                Log::error(fmt::format("Exception in a task of {}: {}", describeOwner(record.owner), e.what()));
            } catch (...) {
                Log::error(fmt::format("Exception in a task of {}", describeOwner(record.owner)));
            }
        }
        record.handle.destroy();
        record.handle = {};
    }
    m_byId.erase(record.id);
    m_needsCompact = true;
}

void TaskScheduler::resumeDue(std::uint64_t frame, double scaledNow, double realNow) {
    const std::size_t count = m_records.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *m_records[i];
        if (r.finished || r.running || r.waitFrame >= frame) continue;
        if (!ownerAlive(r)) {
            finish(r);
            continue;
        }
        TaskWait& wait = r.handle.promise().wait;
        bool due = false;
        switch (wait.kind) {
            case WaitKind::None:
            case WaitKind::Frame: due = true; break;
            case WaitKind::ScaledTime: due = scaledNow + kTimeEpsilon >= wait.until; break;
            case WaitKind::RealTime: due = realNow + kTimeEpsilon >= wait.until; break;
            case WaitKind::Condition:
                try {
                    due = !wait.condition || wait.condition();
                } catch (const std::exception& e) {
                    Log::error(fmt::format("Exception in a wait condition of {}: {}", describeOwner(r.owner), e.what()));
                    r.cancelled = true;
                    finish(r);
                    continue;
                }
                break;
            case WaitKind::Task: due = !alive(wait.task); break;
            case WaitKind::EndOfFrame: break;
        }
        if (due && !r.finished) step(r, frame);
    }
    compact();
}

void TaskScheduler::resumeEndOfFrame(std::uint64_t frame) {
    const std::size_t count = m_records.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *m_records[i];
        if (r.finished || r.running) continue;
        if (r.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
        step(r, frame);
    }
    compact();
}

void TaskScheduler::stop(std::uint64_t id) {
    auto it = m_byId.find(id);
    if (it == m_byId.end()) return;
    Record& r = *it->second;
    r.cancelled = true;
    if (!r.running) finish(r);
}

void TaskScheduler::stopOwner(HandleId owner) {
    for (auto& r : m_records) {
        if (r->finished || !(r->owner == owner)) continue;
        r->cancelled = true;
        if (!r->running) finish(*r);
    }
}

bool TaskScheduler::alive(std::uint64_t id) const { return m_byId.count(id) != 0; }

void TaskScheduler::clear() {
    for (auto& r : m_records) {
        if (r->finished) continue;
        r->cancelled = true;
        if (!r->running) finish(*r);
    }
    compact();
}

void TaskScheduler::compact() {
    if (!m_needsCompact || m_current) return;
    m_needsCompact = false;
    std::erase_if(m_records, [](const std::unique_ptr<Record>& r) { return r->finished; });
}

void DelayedCalls::add(HandleId owner, std::string name, double due, std::function<void()> call) {
    m_calls.push_back(Call{owner, std::move(name), due, m_nextSequence++, std::move(call), false});
}

void DelayedCalls::cancel(HandleId owner, std::string_view name) {
    for (auto& c : m_calls)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::cancelOwner(HandleId owner) {
    for (auto& c : m_calls)
        if (c.owner == owner) c.cancelled = true;
}

bool DelayedCalls::pending(HandleId owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

bool DelayedCalls::pending(HandleId owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

void DelayedCalls::runDue(double now) {
    // Order by due time, then by when they were added. Look calls up by sequence each time:
    // a call may add or cancel others.
    std::vector<std::pair<double, std::uint64_t>> order;
    for (const auto& c : m_calls)
        if (!c.cancelled && c.due <= now + kTimeEpsilon) order.emplace_back(c.due, c.sequence);
    std::sort(order.begin(), order.end());
    for (auto [dueTime, sequence] : order) {
        auto it = std::find_if(m_calls.begin(), m_calls.end(), [s = sequence](const Call& c) { return c.sequence == s; });
        if (it == m_calls.end() || it->cancelled) continue;
        it->cancelled = true;
        if (!detail::lookupHandle(it->owner)) continue;
        auto call = std::move(it->call);
        HandleId owner = it->owner;
        std::string name = it->name;
        try {
            if (call) call();
        } catch (const std::exception& e) {
            Log::error(fmt::format("Exception in delayed call {} of {}: {}", name, describeOwner(owner), e.what()));
        } catch (...) {
            Log::error(fmt::format("Exception in delayed call {} of {}", name, describeOwner(owner)));
        }
    }
    std::erase_if(m_calls, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
