#pragma once
// Calls registered callbacks on its worker thread once their periods have passed. Each pass
// (every sleepTime ms) adds the pass's time to every item; an item fires on the first pass
// whose accumulated time exceeds its period, so with 10 ms passes a period of 100 fires every
// 110 ms, and a period of 0 on every pass.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/threads/ThreadBase.h"

using DLTimerCall = std::function<void()>;

class TimerItem {
public:
    TimerItem(int time, DLTimerCall callDelegate) : callTime(time), timerCallDelegate(std::move(callDelegate)) {}

    // True when the accumulated time now exceeds the period, which starts the count again.
    bool UpdateTimerItem(int addTime);
    void Call() const {
        if (timerCallDelegate) timerCallDelegate();
    }

    int callTime;
    int curReadyTime = 0;
    DLTimerCall timerCallDelegate;
};

class Timer : public ThreadBase {
public:
    explicit Timer(int sleep) : ThreadBase(sleep) {}
    ~Timer() override { stopAndJoin(); }

    // An id already present keeps its item (logged).
    void AddTimerItem(int id, TimerItem item);
    // An id not present adds nothing (logged).
    void ChangeTimerItem(int id, TimerItem item);
    bool HasTimerItem(int id) const;

    // One pass, over the items in the order they were added (the table's order; a change keeps
    // an item's place); the worker calls it, tests may call it directly.
    void WorkProc() override;

    // Held for a whole pass, callbacks included, and by every change of the table. It is
    // recursive, so a callback may change the table of its own timer.
    std::recursive_mutex& lock() const { return mutex; }

private:
    mutable std::recursive_mutex mutex;
    // The table in insertion order: few items, looked up by id along the list.
    std::vector<std::pair<int, TimerItem>> timerItemTable;
    TimerItem* find(int id);
};
