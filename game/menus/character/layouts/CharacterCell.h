#pragma once
// The character cell template "Prefabs/Menus/CharacterThumbnail", shared by every character
// grid: the sprite on the cell's own object (which takes the tap), a select mark and a lock.

namespace engine {
class SceneObject;
class Templates;
}  // namespace engine

inline constexpr const char* kCharacterThumbnailPath = "Prefabs/Menus/CharacterThumbnail";

void buildCharacterThumbnail(engine::SceneObject& root);
void registerCharacterTemplates(engine::Templates& templates);
