#pragma once
// "PrepareMain": loads the next game's pronunciations, then enters "Main".

namespace engine {
class Scene;
}  // namespace engine

void buildPrepareMainScene(engine::Scene& scene);
