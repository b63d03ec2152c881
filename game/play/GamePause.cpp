/*
 * Labels the pause popup, stops time once the popup has come to rest, and starts it again on
 * either way out. Both exits also remove the black screen that GameControlMgr handed over.
 */
#include "game/play/GamePause.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"

namespace {

void applyString(engine::Text* label, const char* key) {
    if (!label) return;
    if (auto* strings = QVTableManager::Instance()) label->setText(strings->GetString(key));
}

void playSound(GAME_SOUND sound) {
    if (auto* manager = GameSoundManager::Instance()) manager->PlaySound_ByDefine(sound, false);
}

bool isWordBookGame() {
    auto* table = QVTableManager::Instance();
    return table && table->m_typeChallengeWord == WORD_TYPE::Custom;
}

}  // namespace

void GamePause::start() {
    applyString(m_textReturnGame.get(), "BTN_RETURN_GAME");
    applyString(m_textExitGame.get(), "BTN_EXIT_GAME");
    applyString(m_textTitle.get(), "STR_GAME_PAUSE");
    m_rt = sceneObject()->getComponent<engine::RectTransform>();
}

void GamePause::update() {
    // Stops time once only; otherwise a further update after the return button was pressed could
    // stop it again.
    if (m_isTimeScaleConvert) return;
    // The pop-in ease ends exactly on scale 1 and stays there; stopping time while it still
    // moves would freeze the popup half way.
    const glm::vec3& scale = sceneObject()->transform().localScale;
    // Compares with the frame before, so two frames in a row must be at 1: of 0.9, 1, 1.1, 1, 1
    // only the last counts.
    const bool landed = scale.x == 1.0f && scale.y == 1.0f && m_lastScale == glm::vec2(1.0f, 1.0f);
    m_lastScale = {scale.x, scale.y};
    if (landed) {
        engine::Time::setTimeScale(0.0f);
        m_isTimeScaleConvert = true;
    }
}

void GamePause::OnClickedReturnGame() {
    playSound(GAME_SOUND::button);
    engine::Time::setTimeScale(1.0f);
    if (auto* black = m_blackScreen.get()) black->destroy();
    if (auto* windows = WindowManager::Instance())
        windows->Pop(sceneObject());
    else
        sceneObject()->destroy();
}

void GamePause::OnClickedExitGame() {
    playSound(GAME_SOUND::button_change);
    if (auto* black = m_blackScreen.get()) black->destroy();
    // The time scale outlives this popup, so it must be back at 1 before the next scene loads.
    engine::Time::setTimeScale(1.0f);
    engine::Runtime::current().scenes().loadScene(isWordBookGame() ? "CustomWord" : "StageSection");
}
