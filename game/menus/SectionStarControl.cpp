/*
 * Shows the first few of three stars according to a count.
 */
#include "game/menus/SectionStarControl.h"

void SectionStarControl::onCreate() {
    m_listStar = {m_star_left, m_star_center, m_star_right};
    ResetStar();
}

void SectionStarControl::SetStar(int nStarCount) {
    // A count of 2 shows left and centre; 0 or less hides all, and 3 or more shows all.
    for (std::size_t k = 0; k < m_listStar.size(); ++k)
        if (auto* star = m_listStar[k].get()) star->setActive(static_cast<int>(k) < nStarCount);
}

void SectionStarControl::ResetStar() {
    for (auto& handle : m_listStar)
        if (auto* star = handle.get()) star->setActive(false);
}
