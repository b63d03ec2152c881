/*
 * Switches the star of one board cell on or off, doing nothing when the cell has no star object.
 */
#include "game/menus/Sticker.h"

void Sticker::StarActive() {
    if (auto* star = m_goStar.get()) star->setActive(true);
}

void Sticker::StarDeActive() {
    if (auto* star = m_goStar.get()) star->setActive(false);
}
