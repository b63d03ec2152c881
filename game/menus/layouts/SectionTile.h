#pragma once
// The section tile template "Prefabs/Menus/Section", shared by the stage screen and the word
// book: the main face (caption, stars, record), the menu face, the buy face and the lock.

namespace engine {
class SceneObject;
class Templates;
}  // namespace engine

inline constexpr const char* kSectionTilePath = "Prefabs/Menus/Section";

void buildSectionTile(engine::SceneObject& root);
