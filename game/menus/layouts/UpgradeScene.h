#pragma once
// "Upgrade": the speed level bought with points and, below it, the character screen (the
// grid of 17 character cells, the shown character with its model preview, buy and level-up),
// with the money counters, the back button and the menu bar.

namespace engine {
class Scene;
}  // namespace engine

// The preview camera stands this far behind the canvas plane, which it faces.
inline constexpr float kUpgradePreviewDistance = 8.5f;
inline constexpr int kUpgradeCharacterAnchors = 17;

void buildUpgradeScene(engine::Scene& scene);
