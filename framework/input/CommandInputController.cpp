/*
 * Tracks progress through commands in n and returns true at once for an empty sequence.
 */
#include "framework/input/CommandInputController.h"

#include "engine/core/Time.h"

bool CommandInputController::input(int command) {
    if (commands.empty()) return true;
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (now > startCheckTime + commandLimitTime) {
        n = 0;
        startCheckTime = now;
    }
    if (command != commands[static_cast<std::size_t>(n)]) {
        n = 0;
        // The sum tested above becomes 0, so the next call at a later time opens a new window.
        startCheckTime = -commandLimitTime;
        return false;
    }
    ++n;
    if (static_cast<std::size_t>(n) < commands.size()) return false;
    n = 0;
    startCheckTime = -commandLimitTime;
    return true;
}
