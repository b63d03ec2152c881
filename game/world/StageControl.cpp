/*
 * Draws one template path at random from the theme's list.
 */
#include "game/world/StageControl.h"

#include "engine/core/Random.h"

std::string StageControl::GetRandomPrefab() const {
    if (m_arrayStagePrefab.empty()) return {};
    int index = engine::Random::shared().range(0, static_cast<int>(m_arrayStagePrefab.size()));
    return m_arrayStagePrefab[static_cast<std::size_t>(index)];
}
