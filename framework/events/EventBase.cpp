#include "framework/events/EventBase.h"

#include "framework/events/EventManager.h"

EventBase::EventBase() {
    // Any failure to bring up the bus (no runtime yet, say) must not stop an event being built.
    try {
        EventManager::checkInstance();
    } catch (...) {
    }
}

bool EventBase::cancel() {
    if (isCancelable()) {
        canceled = true;
        return true;
    }
    return canceled;
}

void EventBase::getLock() {
    if (isDelayable()) ++delayLock;
}

void EventBase::releaseLock() {
    if (isDelayable()) --delayLock;
}
