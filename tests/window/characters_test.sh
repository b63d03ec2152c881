#!/usr/bin/env bash
# The character screen in a real window under Xvfb, driven like a user with xdotool: past the
# prologue, the stage screen's Upgrade button, the character screen with the runner preview
# standing at the large picture (its colour checked there), a locked character's details and
# model, then back to the stage screen. Every capture must not be blank.
# Usage: characters_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "character screen test" "$@"
start_game "$1" --seconds 300
# Window pixels of a canvas rectangle (x0 y0 x1 y1 in canvas points, y from the top).
region() { echo $(( $1 * 450 / 720 )) $(( $2 * 800 / 1280 )) $(( $3 * 450 / 720 )) $(( $4 * 800 / 1280 )); }

enter_stage_screen
click 300 1202
wait_scene Upgrade 1 10
shot characters
# The first runner (its body colour) stands in front of the large picture.
python3 "$here/preview_shown.py" "$dir/characters.xwd" $(region 90 440 230 720) c8925a \
  || fail "no runner preview at the picture"
# A locked character (the grid's second cell): its details, price and model.
click 217 748; wait_log "basespeed : 5.1"; shot characters_locked
click 360 1080
wait_scene StageSection 2 10
shot characters_back
end_game
