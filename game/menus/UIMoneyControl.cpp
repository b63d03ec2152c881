#include "game/menus/UIMoneyControl.h"

#include "data/money/QVMoneyManager.h"

void UIMoneyControl::update() {
    // The loading scene makes the money manager before any screen with a counter; a screen
    // run on its own simply shows no balances.
    QVMoneyManager* money = QVMoneyManager::Instance();
    if (auto* medal = m_numberMedal.get(); medal && money) medal->SetNumber(money->medal());
    if (auto* maxFree = m_numberMaxFreeMedal.get()) maxFree->SetNumber(kMaxFreeMedal);
    if (auto* point = m_numberPoint.get(); point && money) point->SetNumber(money->point());
}
