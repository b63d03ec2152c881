#include "app/PlaceholderSceneController.h"

#include "framework/app/SceneControlManager.h"
#include "framework/popups/WindowManager.h"

void PlaceholderSceneController::start() {
    if (!m_id) return;
    // The loading scene readies the popup system, so the back key works from the first screen.
    if (*m_id == GAME_SCENE::loading) WindowManager::Instance()->Ready();
    if (auto* manager = SceneControlManager::Instance()) manager->m_nowScene = *m_id;
}
