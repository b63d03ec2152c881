#!/usr/bin/env bash
# The main road in a real window under Xvfb, driven like a user with xdotool: the prologue's
# pages, a section tile, the word list's challenge and its Yes, the preparation, a game (choices
# pressed at random until the clock ends it), the result's OK, and on the stage screen Escape
# offers the quit dialog, whose Yes ends the program. Every scene's capture must not be blank.
# Usage: road_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "road test" "$@"
start_game "$1" --seconds 600

wait_scene Prologue 1 30
shot prologue
enter_stage_screen
shot stage
click 140 410; wait_popup "Popup DialogList"; shot wordlist
click 546 980; wait_popup "Popup DialogYesNo"
click 500 800
wait_scene PrepareMain 1 10
shot prepare
wait_scene Main 1 120
wait_log TRY_EVENT_START_WORD 20; shot game
# Choices stacked in the board's zone; whichever is pressed, the clock ends the game.
for _ in $(seq 1 170); do
  grep -q "start PlayReward" "$log" && break
  click 360 $(( 860 + (RANDOM % 4) * 100 )); press space; sleep 0.8
done
grep -q "start PlayReward" "$log" || fail "the game did not end"
# The result's stars begin once it has eased in (the whole log: the last choice may come later).
wait_line "$log" 0 "Reward nStarCount" 10; shot result
click 506 958
wait_scene StageSection 2 20
press Escape; wait_popup "Popup DialogYesNo"; shot quit
click 500 800
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "Yes in the quit dialog did not end the game"
wait $pid || fail "the game did not end cleanly"
