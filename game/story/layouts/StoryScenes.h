#pragma once
// "Prologue" and "Ending": the story scenes.

namespace engine {
class Scene;
}  // namespace engine

void buildPrologueScene(engine::Scene& scene);
void buildEndingScene(engine::Scene& scene);
