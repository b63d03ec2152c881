#pragma once
// "Main": the solo game scene. The controller, the HUD, the signs and popups over the runner
// world and the question board.

namespace engine {
class Scene;
class Templates;
}  // namespace engine

void buildMainScene(engine::Scene& scene);
void registerPlayTemplates(engine::Templates& templates);
