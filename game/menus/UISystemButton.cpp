/*
 * Handles the menu bar: the scene buttons go through switchTo() and the option button pushes its
 * popup. The bar holds no state of its own; it relies on the controller of a screen setting
 * SceneControlManager::m_nowScene in its start().
 */
#include "game/menus/UISystemButton.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"

namespace {

void playSound(GAME_SOUND sound) {
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(sound, false);
}

// The id and the scene name must stand for the same scene, since the id is compared and the name
// is loaded.
void switchTo(GAME_SCENE id, const char* sceneName) {
    playSound(GAME_SOUND::button_change);
    auto* scenes = SceneControlManager::Instance();
    // The sound has already played here. Without a scene manager the shown scene is unknown, so
    // the load goes ahead.
    if (scenes && scenes->m_nowScene == id) return;
    engine::Runtime::current().scenes().loadScene(sceneName);
}

}  // namespace

void UISystemButton::OnSectionButtonClicked() { switchTo(GAME_SCENE::stagesection, "StageSection"); }
void UISystemButton::OnCustomButtonClicked() { switchTo(GAME_SCENE::custom, "CustomWord"); }
void UISystemButton::OnShopButtonClicked() { switchTo(GAME_SCENE::shop, "Shop"); }
void UISystemButton::OnStickerButtonClicked() { switchTo(GAME_SCENE::sticker, "Sticker"); }
void UISystemButton::OnUpgradeButtonClicked() { switchTo(GAME_SCENE::upgrade, "Upgrade"); }
void UISystemButton::OnBattleButtonClicked() { switchTo(GAME_SCENE::battle, "Battle"); }

void UISystemButton::OnOptionButtonClicked() {
    playSound(GAME_SOUND::button_popup);
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_GAME_OPTION, false);
}
