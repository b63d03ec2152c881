/*
 * Records the scene's id as the current scene on start, and does nothing without an id or a scene
 * manager.
 */
#include "app/PlaceholderSceneController.h"

#include "framework/app/SceneControlManager.h"

void PlaceholderSceneController::start() {
    if (!m_id) return;
    if (auto* manager = SceneControlManager::Instance()) manager->m_nowScene = *m_id;
}
