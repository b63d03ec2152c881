#!/usr/bin/env bash
# The character screen in a real window under Xvfb, driven like a user with xdotool: past the
# prologue, the stage screen's Upgrade button, the character screen with the runner preview
# standing at the large picture (its colour checked there), a locked character's details and
# model, then back to the stage screen. Every capture must not be blank.
# Usage: characters_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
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
"$game" --data-dir "$dir/data" --seconds 300 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="character screen test"
. "$here/drive_lib.sh"
find_window
# Window pixels of a canvas rectangle (x0 y0 x1 y1 in canvas points, y from the top).
region() { echo $(( $1 * 450 / 720 )) $(( $2 * 800 / 1280 )) $(( $3 * 450 / 720 )) $(( $4 * 800 / 1280 )); }

wait_scene Prologue 1 30
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5
click 300 1202
wait_scene Upgrade 1 10
sleep 1.5; shot characters
# The first runner (its body colour) stands in front of the large picture.
python3 "$here/preview_shown.py" "$dir/characters.xwd" $(region 90 440 230 720) c8925a \
  || fail "no runner preview at the picture"
# A locked character (the grid's second cell): its details, price and model.
click 217 748; sleep 1.5; shot characters_locked
grep -q "basespeed : 5.1" "$log" || fail "the locked character's details were not shown"
click 360 1080
wait_scene StageSection 2 10
sleep 1.0; shot characters_back
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "character screen window test ok"
