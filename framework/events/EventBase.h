#pragma once
// The abstract event of the bus. Building any event brings the bus into being.

#include "engine/core/EnumInfo.h"

class EventBase {
public:
    EventBase();
    virtual ~EventBase() = default;

    virtual engine::EnumValue eventType() const = 0;
    virtual bool isCancelable() const = 0;
    virtual bool isDelayable() const = 0;
    // Runs once when the event's run ends; `suspend` is true when it ended by cancellation.
    virtual void onTerminateEvent(bool suspend) {}

    void terminate(bool suspend) { onTerminateEvent(suspend); }
    bool cancel();
    void unCancel() { canceled = false; }
    bool isCanceled() const { return canceled; }
    void getLock();
    void releaseLock();
    bool isDelaying() const { return isDelayable() && delayLock > 0; }
    void shelve() { shelved = true; }
    void resume() { shelved = false; }
    bool isShelved() const { return shelved; }

protected:
    bool canceled = false;
    int delayLock = 0;
    bool shelved = false;
};
