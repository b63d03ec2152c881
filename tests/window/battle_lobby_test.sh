#!/usr/bin/env bash
# The battle lobby in a real window under Xvfb on a fresh install with no battle server: past
# the prologue, the stage screen's battle button, the lobby with its runner, a tap on the
# runner opening the runner popup, the stage popup, then the battle button, the medal
# question's Yes and the wait, until the computer opponent is found, the match against it to
# its award, and the award's close back to the lobby. Every capture must not be blank.
# Usage: battle_lobby_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "battle lobby test" "$@"
start_game "$1" --seconds 420

enter_stage_screen
click 660 1202
wait_scene Battle 1 10
shot lobby
click 360 560; wait_popup "Popup SelectCharacter"; shot lobby_runner_popup
grep -q "hit : CharacterPanel" "$log" || fail "the tap on the runner hit nothing"
click 642 248; let_popup_close
click 360 258; wait_popup "Popup SelectStage Battle"; shot lobby_stage_popup
click 622 278; let_popup_close
click 360 970; wait_popup "Popup DialogYesNo"; shot lobby_medal_question
click 500 800; wait_popup "Popup BattleWait"; shot lobby_wait
wait_scene MainBattle 1 20
wait_log TRY_EVENT_START_WORD 15; shot match
# The user stays silent; the computer's attacks end the match with an award.
wait_log "local battle award" 240
# The award window logs nothing; the game's analytics note it as it opens.
wait_line "$dir/data/analytics.jsonl" 0 BattleAward 10; let_ease_in; shot award
click 360 930
wait_scene Battle 2 15
shot lobby_again
end_game
