#pragma once
// The game's sounds, in the order of the sound manager's clip slots, with the resource path
// of each clip (in the read-only resource store, without extension).

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/EnumInfo.h"

LEXI_ENUM(GAME_SOUND, int,
          section_bgm, ingame_bgm, battle_bgm,
          button, button_popup, button_change, button_next, button_close,
          ready, start, combo_action, question_success, question_fail, star_get, hint, eraser,
          game_result, game_result_success, game_result_fail, speed_level_up,
          battle_attack, battle_defeat, battle_hit, battle_lightning, battle_victory);

inline constexpr std::size_t GAME_SOUND_COUNT = 25;

inline constexpr std::array<std::string_view, GAME_SOUND_COUNT> GAME_SOUND_PATHS = {
    "Sound/bgm_lobby",          "Sound/bgm_run",          "Sound/bgm_battle",
    "Sound/btn_common",         "Sound/btn_popup",        "Sound/btn_change",
    "Sound/btn_next",           "Sound/btn_close",        "Sound/game_ready",
    "Sound/game_start",         "Sound/combo_action",     "Sound/question_success",
    "Sound/question_fail",      "Sound/star_get",         "Sound/hint",
    "Sound/eraser",             "Sound/gameresult",       "Sound/gameresult_success",
    "Sound/gameresult_fail",    "Sound/speed_levelup",    "Sound/battle_attack",
    "Sound/battle_defeat",      "Sound/battle_hit",       "Sound/battle_lightning",
    "Sound/battle_victory",
};

// The clip's resource path; empty for a value outside the enum.
inline constexpr std::string_view GameSoundPath(GAME_SOUND sound) {
    auto index = static_cast<std::size_t>(static_cast<int>(sound));
    return index < GAME_SOUND_COUNT ? GAME_SOUND_PATHS[index] : std::string_view{};
}
