#include "framework/threads/ThreadBase.h"

#include <chrono>

ThreadBase::ThreadBase(int sleep) : sleepTime(sleep) {}

ThreadBase::~ThreadBase() { stopAndJoin(); }

void ThreadBase::StartThread() {
    if (thread.joinable()) return;
    thread = std::thread([this] { _WorkProc(); });
}

void ThreadBase::StopThread() { working.store(false); }

void ThreadBase::stopAndJoin() {
    {
        // Under the sleep lock, so a worker between its test and its wait cannot miss the wake.
        std::lock_guard lock(sleepMutex);
        working.store(false);
        destroying = true;
    }
    sleepWake.notify_all();
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

// While working: sleep, then one pass. `working` is read once per pass, so a stop takes effect
// after the current sleep and pass; only destruction cuts the sleep short and skips the pass.
void ThreadBase::_WorkProc() {
    while (working.load()) {
        {
            std::unique_lock lock(sleepMutex);
            sleepWake.wait_for(lock, std::chrono::milliseconds(sleepTime > 0 ? sleepTime : 0),
                               [this] { return destroying; });
            if (destroying) break;
        }
        WorkProc();
    }
}
