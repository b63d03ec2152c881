#pragma once
// "SelectLevel": the course choice.

namespace engine {
class Scene;
}  // namespace engine

void buildSelectLevelScene(engine::Scene& scene);
