#pragma once
// The theme templates of the track, built from "Themes/<name>" of the resource store: a theme
// ("Prefabs/Stage/<name>") carries its StageControl and the world's sky, fog and light; each of
// its pieces ("Prefabs/Stage/<name>/Piece<i>") is ground, strip, props, obstacle points and a
// floor to run on; each obstacle kind ("Prefabs/Stage/<name>/Obstacle/<kind>") is tagged "Robo"
// with a box around it.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Templates;
class ResourceStore;
}  // namespace engine

struct StageTheme;

void registerStageThemeTemplates(engine::Templates& templates, const engine::ResourceStore& resources);
// The theme names, in a fixed order.
const std::vector<std::string>& stageThemeNames();
std::string stageThemeTemplate(const std::string& name);
// One piece of `theme` laid out as its piece `index` (obstacles as points naming `obstaclePrefix`
// followed by the kind).
void buildStagePiece(engine::SceneObject& root, const StageTheme& theme, std::size_t index,
                     const std::string& obstaclePrefix);
