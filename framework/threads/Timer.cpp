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

TimerItem* Timer::find(int id) {
    for (auto& [key, item] : timerItemTable)
        if (key == id) return &item;
    return nullptr;
}

void Timer::AddTimerItem(int id, TimerItem item) {
    std::lock_guard guard(mutex);
    if (find(id)) {
        Debug::Log(" already exit timerItemID!!!! ");
        return;
    }
    timerItemTable.emplace_back(id, std::move(item));
}

void Timer::ChangeTimerItem(int id, TimerItem item) {
    std::lock_guard guard(mutex);
    TimerItem* found = find(id);
    if (!found) {
        Debug::Log(" no exit timerItemID!!!! ");
        return;
    }
    *found = std::move(item);
}

bool Timer::HasTimerItem(int id) const {
    std::lock_guard guard(mutex);
    return std::any_of(timerItemTable.begin(), timerItemTable.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

void Timer::WorkProc() {
    std::lock_guard guard(mutex);
    // By index: a callback may add an item (appended, so this pass reaches it too) or change one.
    for (std::size_t i = 0; i < timerItemTable.size(); ++i) {
        if (!timerItemTable[i].second.UpdateTimerItem(sleepTime)) continue;
        // A copy, so a callback that replaces its own item does not destroy what is running.
        DLTimerCall call = timerItemTable[i].second.timerCallDelegate;
        if (call) call();
    }
}
