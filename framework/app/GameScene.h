#pragma once
// Scene ids and the scene each stands for. "SelectLevel" has no id.

#include <optional>
#include <string_view>

#include "engine/core/EnumInfo.h"

LEXI_ENUM(GAME_SCENE, int, loading = 0, prologue = 1, stagesection = 2, custom = 3, shop = 4, sticker = 5,
          upgrade = 6, battle = 7, preparegame = 8, game = 9, game_battle = 10, ending = 11)

struct GameSceneInfo {
    std::string_view sceneName;
    int buildIndex;
    std::optional<GAME_SCENE> id;
};

// Every scene of the game in build-index order.
inline constexpr GameSceneInfo kGameScenes[] = {
    {"Loading", 0, GAME_SCENE::loading},          {"Prologue", 1, GAME_SCENE::prologue},
    {"StageSection", 2, GAME_SCENE::stagesection}, {"CustomWord", 3, GAME_SCENE::custom},
    {"Shop", 4, GAME_SCENE::shop},                 {"Sticker", 5, GAME_SCENE::sticker},
    {"Upgrade", 6, GAME_SCENE::upgrade},           {"Battle", 7, GAME_SCENE::battle},
    {"PrepareMain", 8, GAME_SCENE::preparegame},   {"Main", 9, GAME_SCENE::game},
    {"MainBattle", 10, GAME_SCENE::game_battle},   {"Ending", 11, GAME_SCENE::ending},
    {"SelectLevel", 12, std::nullopt},
};
