#pragma once
// A framework component that can run a work-then-sleep loop on a thread of its own, once or
// until stopped. The application's exit event stops the loop and calls Cleanup(); the
// component's destruction stops and joins its thread, so WorkProc never runs on a dead object.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/ManualResetEvent.h"
#include "framework/events/ComponentFramework.h"

class EventBase;

class ThreadMonoBase : public ComponentFramework {
public:
    const HandlerTable* eventHandlerTable() const override { return &handlerTable(); }
    static const HandlerTable& handlerTable();

    ~ThreadMonoBase() override;

    void update() override { updateThread(); }
    void onDestroy() override;

    // Starts the loop; a call while the thread runs does nothing.
    void StartThread();
    // One pass, then the thread ends with `working` cleared.
    void StartThreadOnceLoop();
    // Clears `working` and returns at once; the loop ends after its current pass and sleep.
    // Only destruction wakes a sleeping worker early.
    void StopThread();
    void onApplicationExit(EventBase* e);

    // Every frame, on the main thread.
    virtual void updateThread() {}
    // One pass, on the worker thread.
    virtual void WorkProc() {}
    virtual void Cleanup() {}
    // Waits while the pause event is reset (it is set unless a subclass resets it).
    virtual void Suspend();
    virtual void Resume();

    bool isWorking() const { return working.load(); }
    bool isThreadRunning() const { return running.load(); }

    int sleepTime = 0;
    std::atomic<bool> working{true};
    std::atomic<bool> onceLoop{false};

protected:
    engine::ManualResetEvent _pauseEvent{true};
    void stopAndJoin();

private:
    void launch();
    void _WorkProc();

    std::thread thread;
    std::atomic<bool> running{false};
    std::mutex sleepMutex;
    std::condition_variable sleepWake;
    bool destroying = false;  // under sleepMutex
};
