#pragma once
// "Shop": the free-medal offer, money counter, back button and menu bar.

namespace engine {
class Scene;
}  // namespace engine

void buildShopScene(engine::Scene& scene);
