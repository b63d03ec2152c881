/*
 * Shows as many icons as there are lives; zero or less hides them all.
 */
#include "game/play/LifePanel.h"

void LifePanel::UpdateLife(int life) {
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (auto* icon = icons[i].get()) icon->setActive(static_cast<int>(i) < life);
}
