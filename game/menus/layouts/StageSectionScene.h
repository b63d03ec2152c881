#pragma once
// "StageSection": the stage screen with its section tiles, stage arrows, money counter,
// free-medal label and marathon bar; and the stage popup.

namespace engine {
class Scene;
class Templates;
}  // namespace engine

void buildStageSectionScene(engine::Scene& scene);
void registerStageSectionTemplates(engine::Templates& templates);
