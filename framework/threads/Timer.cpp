#include "framework/threads/Timer.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "framework/logging/Debug.h"

bool TimerItem::UpdateTimerItem(int addTime) {
    // Saturating: a period near the int range must not overflow the sum.
    const std::int64_t sum = std::clamp<std::int64_t>(std::int64_t{curReadyTime} + addTime, INT_MIN, INT_MAX);
    if (callTime < sum) {
        curReadyTime = 0;
        return true;
    }
    curReadyTime = static_cast<int>(sum);
    return false;
}

void Timer::AddTimerItem(int id, TimerItem item) {
    std::lock_guard guard(mutex);
    if (timerItemTable.contains(id)) {
        Debug::Log(" already exit timerItemID!!!! ");
        return;
    }
    timerItemTable.emplace(id, std::move(item));
}

void Timer::ChangeTimerItem(int id, TimerItem item) {
    std::lock_guard guard(mutex);
    auto found = timerItemTable.find(id);
    if (found == timerItemTable.end()) {
        Debug::Log(" no exit timerItemID!!!! ");
        return;
    }
    found->second = std::move(item);
}

bool Timer::HasTimerItem(int id) const {
    std::lock_guard guard(mutex);
    return timerItemTable.contains(id);
}

void Timer::WorkProc() {
    std::lock_guard guard(mutex);
    for (auto& [id, item] : timerItemTable) {
        if (!item.UpdateTimerItem(sleepTime)) continue;
        // A copy, so a callback that replaces its own item does not destroy what is running.
        DLTimerCall call = item.timerCallDelegate;
        if (call) call();
    }
}
