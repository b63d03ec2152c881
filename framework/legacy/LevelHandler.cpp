#include "framework/legacy/LevelHandler.h"

#include "framework/legacy/GameHandler.h"

void LevelHandler::onCreate() { sceneObject()->dontDestroyOnLoad(); }

// Reads the pause flag and does nothing with it, as it always has (it makes the game handler).
void LevelHandler::update() { (void)GameHandler::IsGamePaused(); }
