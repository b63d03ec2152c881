#include "framework/threads/ThreadMonoBase.h"

#include <chrono>

#include "framework/events/EventEnums.h"

const HandlerTable& ThreadMonoBase::handlerTable() {
    static const HandlerTable table{
        "ThreadMonoBase",
        {handlerMethod<&ThreadMonoBase::onApplicationExit>(
            "onApplicationExit", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_EXIT, 4)})},
    };
    return table;
}

ThreadMonoBase::~ThreadMonoBase() { stopAndJoin(); }

void ThreadMonoBase::onDestroy() { stopAndJoin(); }

void ThreadMonoBase::launch() {
    // A thread that has ended is joined before a new one starts.
    if (thread.joinable() && !running.load()) thread.join();
    if (thread.joinable()) return;
    running.store(true);
    thread = std::thread([this] { _WorkProc(); });
}

void ThreadMonoBase::StartThread() { launch(); }

void ThreadMonoBase::StartThreadOnceLoop() {
    working.store(true);
    onceLoop.store(true);
    launch();
}

void ThreadMonoBase::StopThread() { working.store(false); }

void ThreadMonoBase::onApplicationExit(EventBase*) {
    StopThread();
    Cleanup();
}

void ThreadMonoBase::stopAndJoin() {
    {
        // Under the sleep lock, so a worker between its test and its wait cannot miss the wake.
        std::lock_guard lock(sleepMutex);
        working.store(false);
        destroying = true;
    }
    sleepWake.notify_all();
    // A resumed worker cannot be stuck in a suspend while it is joined.
    _pauseEvent.set();
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

void ThreadMonoBase::Suspend() {
    if (thread.joinable()) _pauseEvent.wait();
}

void ThreadMonoBase::Resume() {
    if (thread.joinable()) _pauseEvent.set();
}

// While working: one pass, then sleep. A stop takes effect after the current pass and sleep;
// only destruction cuts the sleep short.
void ThreadMonoBase::_WorkProc() {
    while (working.load()) {
        WorkProc();
        {
            std::unique_lock lock(sleepMutex);
            sleepWake.wait_for(lock, std::chrono::milliseconds(sleepTime > 0 ? sleepTime : 0),
                               [this] { return destroying; });
            if (destroying) break;
        }
        if (onceLoop.load()) {
            working.store(false);
            break;
        }
    }
    running.store(false);
}
