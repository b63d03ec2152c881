#pragma once
// "CustomWord": the word book screen with its section tiles, money counter, back button and
// menu bar.

namespace engine {
class Scene;
}  // namespace engine

void buildCustomWordScene(engine::Scene& scene);
