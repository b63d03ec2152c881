#pragma once
// "Sticker": the board of 30 sticker cells, the reward button, money counter, back button and
// menu bar; and the cell template "Prefabs/Menus/Sticker".

namespace engine {
class Scene;
class Templates;
}  // namespace engine

inline constexpr const char* kStickerCellPath = "Prefabs/Menus/Sticker";
// One cell per star the balance can hold.
inline constexpr int kStickerCells = 30;

void registerStickerTemplates(engine::Templates& templates);
void buildStickerScene(engine::Scene& scene);
