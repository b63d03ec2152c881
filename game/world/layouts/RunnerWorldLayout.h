#pragma once
// The running world of a game scene: the camera that trails the runner, the track generator,
// sky and light. The themes and runner models are templates built from the resource store.

#include <string>
#include <vector>

namespace engine {
class Scene;
class Templates;
}  // namespace engine

void buildRunnerWorld(engine::Scene& scene);
// The themes, their pieces and obstacles, and the runner models.
void registerRunnerWorldTemplates(engine::Templates& templates);
// The theme templates, in a fixed order (StageManager's default list).
std::vector<std::string> runnerThemeTemplates();
