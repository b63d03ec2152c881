#include "game/menus/popups/GameModelGameExplain.h"

#include "framework/popups/WindowManager.h"
#include "game/menus/popups/PopupSupport.h"

using namespace menupopup;

void GameModelGameExplain::start() {
    m_nExplainIndex = 0;
    setShown(m_goBtnNext, true);
    setShown(m_goBtnClose, false);
    setLabel(m_textNext, stringOf("STR_NEXT"));
    setLabel(m_textClose, stringOf("STR_CLOSE"));
    ActiveExplain(0);
}

void GameModelGameExplain::ActiveExplain(int nIndex) {
    for (std::size_t i = 0; i < m_arrayExplain.size(); ++i) setShown(m_arrayExplain[i], static_cast<int>(i) == nIndex);
}

void GameModelGameExplain::OnClick_Next() {
    if (m_arrayExplain.empty()) return;
    m_nExplainIndex += 1;
    ActiveExplain(m_nExplainIndex);
    if (m_nExplainIndex + 1 == static_cast<int>(m_arrayExplain.size())) {
        setShown(m_goBtnNext, false);
        setShown(m_goBtnClose, true);
    }
}

void GameModelGameExplain::OnClick_Close() {
    if (auto* windows = WindowManager::Instance()) windows->Pop(sceneObject());
}
