#include "game/world/RunningGameController.h"

#include "engine/core/Runtime.h"

void RunningGameController::ReturnToTitle() { engine::Runtime::current().scenes().loadScene("Title"); }
