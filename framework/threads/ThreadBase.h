#pragma once
// A plain object that runs a sleep-then-work loop on a thread of its own, from StartThread
// until StopThread. The main thread starts and stops it; WorkProc runs on the worker.
//
// A subclass whose WorkProc uses its own members must call stopAndJoin() first thing in its
// destructor: by the time this base's destructor runs, those members are gone.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class ThreadBase {
public:
    explicit ThreadBase(int sleep);
    ThreadBase(const ThreadBase&) = delete;
    ThreadBase& operator=(const ThreadBase&) = delete;
    // A running loop is stopped and joined: a joinable thread left behind would end the process.
    virtual ~ThreadBase();

    // Starts the loop; a second call while the first thread lives does nothing.
    void StartThread();
    // Clears `working` and returns at once. The loop ends after its current sleep and pass: a
    // sleeping worker sleeps out its time and makes one last pass, one in the middle of a pass
    // ends after it. Only destruction (stopAndJoin) wakes a sleeping worker early.
    void StopThread();
    // One pass of work, on the worker thread.
    virtual void WorkProc() {}

    bool isWorking() const { return working.load(); }
    bool isThreadRunning() const { return thread.joinable(); }

    int sleepTime;
    std::atomic<bool> working{true};

protected:
    // Stops the loop, wakes a sleeping worker (which then ends without a further pass) and waits
    // for it to end; for destruction. Safe to call more than once.
    void stopAndJoin();

private:
    void _WorkProc();

    std::thread thread;
    std::mutex sleepMutex;
    std::condition_variable sleepWake;
    bool destroying = false;  // under sleepMutex
};
