/*
 * Loads the scene named "Title" through the engine's scene collection.
 */
#include "game/world/RunningGameController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

void RunningGameController::ReturnToTitle() { engine::Runtime::current().scenes().loadScene("Title"); }
