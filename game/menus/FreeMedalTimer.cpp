/*
 * Turns the free-medal timer's remaining seconds into a label and toggles the frame around it.
 */
#include "game/menus/FreeMedalTimer.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "services/timers/FreeMedalTimeManager.h"

// Minutes are not split into hours: 125 gives "2:05" and 3600 gives "60:00".
std::string FreeMedalTimer::TimerText(int seconds) { return fmt::format("{0}:{1:02}", seconds / 60, seconds % 60); }

void FreeMedalTimer::update() {
    auto* timer = FreeMedalTimeManager::Instance();
    const bool shown = timer && timer->isDisplay();
    if (auto* label = m_textTimer.get()) label->setText(shown ? TimerText(timer->freeMedalCheckSeconds()) : std::string());
    if (auto* frame = m_goShownWhileRunning.get(); frame && frame->activeSelf() != shown) frame->setActive(shown);
}
