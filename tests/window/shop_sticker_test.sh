#!/usr/bin/env bash
# The shop and the sticker board in a real window under Xvfb, driven like a user with xdotool:
# past the prologue, the stage screen's shop button, the free-medal offer, back to the stage
# screen, the sticker button, back again. Every capture must not be blank.
# Usage: shop_sticker_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "shop and sticker test" "$@"
start_game "$1" --seconds 300

enter_stage_screen
click 180 1202
wait_scene Shop 1 10
shot shop
click 360 800; wait_popup "Popup DialogYesNo"; shot shop_offer
grep -q "OnClick_Buy_Medal_Free" "$log" || fail "the free-medal button did not answer"
press Escape; let_popup_close
click 360 1076
wait_scene StageSection 2 10
click 420 1202
wait_scene Sticker 1 10
shot sticker
click 360 1076
wait_scene StageSection 3 10
shot stage_again
end_game
