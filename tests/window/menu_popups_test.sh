#!/usr/bin/env bash
# The menu popups in a real window under Xvfb, driven with xdotool: from the stage screen the
# quest list (closed with Escape), the options, the language list, Korean and its Yes, back
# through "Loading" to the stage screen, then the options' course button to the course screen.
# Every capture must not be blank.
# Usage: menu_popups_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '[ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$KEEP_SHOTS"/ 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
# A real display brings the system's D-Bus library, which keeps some memory to the end; the
# sanitizer build finds our own leaks in the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The device language decides the first content language: English here.
export LANG=C.UTF-8 LC_ALL= LC_MESSAGES=

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
"$game" --data-dir "$dir/data" --seconds 300 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="menu popups test"
. "$here/drive_lib.sh"
find_window

wait_scene Prologue 1 30
sleep 1
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5
click 540 1202; sleep 1.2; shot quest
xdotool key Escape; sleep 0.8
click 656 52; sleep 1.2; shot option
click 496 740; sleep 1.2; shot language
click 360 433; sleep 1.0; shot language_confirm
click 500 800
wait_scene Loading 2 10
# A first run passes through the prologue again.
for _ in $(seq 1 60); do
  [ "$(loaded StageSection)" -ge 2 ] && break
  [ "$(loaded Prologue)" -ge 2 ] && click 360 1140
  sleep 0.7
done
wait_scene StageSection 2 5
sleep 1.5; shot stage_korean
click 656 52; sleep 1.2; shot option_korean
click 224 740
wait_scene SelectLevel 1 10
sleep 1.0; shot course
kill $pid 2>/dev/null || true
# The quit path still writes the data folder; the folder is removed only once the game is gone.
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "menu popups window test ok"
