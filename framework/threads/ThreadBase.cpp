#include "framework/threads/ThreadBase.h"

#include <chrono>

ThreadBase::ThreadBase(int sleep) : sleepTime(sleep) {}

ThreadBase::~ThreadBase() { stopAndJoin(); }

void ThreadBase::StartThread() {
    if (thread.joinable()) return;
    thread = std::thread([this] { _WorkProc(); });
}

void ThreadBase::StopThread() {
    {
        // Under the sleep lock, so a worker between its test and its wait cannot miss the wake.
        std::lock_guard lock(sleepMutex);
        working.store(false);
    }
    sleepWake.notify_all();
}

void ThreadBase::stopAndJoin() {
    StopThread();
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

void ThreadBase::_WorkProc() {
    while (working.load()) {
        {
            std::unique_lock lock(sleepMutex);
            sleepWake.wait_for(lock, std::chrono::milliseconds(sleepTime > 0 ? sleepTime : 0),
                               [this] { return !working.load(); });
        }
        if (!working.load()) break;
        WorkProc();
    }
}
