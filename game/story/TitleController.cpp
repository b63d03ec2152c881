/*
 * Loads the "CustomWord" scene by name when the start button is clicked.
 */
#include "game/story/TitleController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

void TitleController::OnStartButtonClicked() { engine::Runtime::current().scenes().loadScene("CustomWord"); }
