#pragma once
// The battle lobby scene "Battle" and the templates of its popups.

namespace engine {
class Scene;
class Templates;
}  // namespace engine

void registerBattleLobbyTemplates(engine::Templates& templates);
void buildBattleScene(engine::Scene& scene);
