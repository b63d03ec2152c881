#pragma once
// The running world of a game scene: the camera that trails the runner, the track generator,
// sky and light. The themes and runner models are templates built from the resource store.

namespace engine {
class Scene;
class Templates;
}  // namespace engine

void buildRunnerWorld(engine::Scene& scene);
void registerRunnerWorldTemplates(engine::Templates& templates);
