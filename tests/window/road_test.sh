#!/usr/bin/env bash
# The main road in a real window under Xvfb, driven like a user with xdotool: the prologue's
# pages, a section tile, the word list's challenge and its Yes, the preparation, a game (choices
# pressed at random until the clock ends it), the result's OK, and on the stage screen Escape
# offers the quit dialog, whose Yes ends the program. Every scene's capture must not be blank.
# Usage: road_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '[ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$KEEP_SHOTS"/ 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
# A real display brings the system's D-Bus library, which keeps some memory to the end; the
# sanitizer build finds our own leaks in the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
"$game" --data-dir "$dir/data" --seconds 600 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="road test"
. "$here/drive_lib.sh"
find_window

wait_scene Prologue 1 30
sleep 1; shot prologue
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5; shot stage
click 140 410; sleep 1.5; shot wordlist
click 546 980; sleep 1.0
click 500 800
wait_scene PrepareMain 1 10
shot prepare
wait_scene Main 1 120
sleep 3; shot game
# Choices stacked in the board's zone; whichever is pressed, the clock ends the game.
for _ in $(seq 1 170); do
  grep -q "start PlayReward" "$log" && break
  click 360 $(( 860 + (RANDOM % 4) * 100 )); xdotool key space; sleep 0.8
done
grep -q "start PlayReward" "$log" || fail "the game did not end"
sleep 4; shot result
click 506 958
wait_scene StageSection 2 20
sleep 1.5
xdotool key Escape; sleep 1.0; shot quit
click 500 800
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "Yes in the quit dialog did not end the game"
wait $pid || fail "the game did not end cleanly"
exit 0
DRIVE
echo "road window test ok"
