#include "framework/legacy/LevelHandler.h"

#include "framework/fading/ScreenFader.h"
#include "framework/legacy/GameHandler.h"

void LevelHandler::onCreate() {
    sceneObject()->dontDestroyOnLoad();
    if (!screenFader.get()) screenFader = static_cast<ScreenFader*>(sceneObject()->addComponent<ScreenFaderGUI>());
}

// Reads the pause flag and does nothing with it, as it always has (it makes the game handler).
void LevelHandler::update() { (void)GameHandler::IsGamePaused(); }
