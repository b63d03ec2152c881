#!/usr/bin/env bash
# The battle lobby in a real window under Xvfb on a fresh install with no battle server: past
# the prologue, the stage screen's battle button, the lobby with its runner, a tap on the
# runner opening the runner popup, the stage popup, then the battle button, the medal
# question's Yes and the wait, until the computer opponent is found, the match against it to
# its award, and the award's close back to the lobby. Every capture must not be blank.
# Usage: battle_lobby_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '[ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$KEEP_SHOTS"/ 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
"$game" --data-dir "$dir/data" --seconds 420 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="battle lobby test"
. "$here/drive_lib.sh"
find_window

enter_stage_screen
sleep 1.5
click 660 1202
wait_scene Battle 1 10
sleep 1.5; shot lobby
click 360 560; sleep 1.5; shot lobby_runner_popup
grep -q "hit : CharacterPanel" "$log" || fail "the tap on the runner hit nothing"
click 642 248; sleep 1.0
click 360 258; sleep 1.5; shot lobby_stage_popup
click 622 278; sleep 1.0
click 360 970; sleep 1.5; shot lobby_medal_question
click 500 800; sleep 1.0; shot lobby_wait
wait_scene MainBattle 1 20
sleep 4; shot match
# The user stays silent; the computer's attacks end the match with an award.
for _ in $(seq 1 2400); do
  grep -q "local battle award" "$log" && break
  kill -0 $pid 2>/dev/null || fail "the game ended during the match"
  sleep 0.1
done
grep -q "local battle award" "$log" || fail "no award within four minutes"
sleep 2.5; shot award
click 360 930
wait_scene Battle 2 15
sleep 1.5; shot lobby_again
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "battle lobby window test ok"
