#!/usr/bin/env bash
# The shop and the sticker board in a real window under Xvfb, driven like a user with xdotool:
# past the prologue, the stage screen's shop button, the free-medal offer, back to the stage
# screen, the sticker button, back again. Every capture must not be blank.
# Usage: shop_sticker_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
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

test_name="shop and sticker test"
. "$here/drive_lib.sh"
find_window

wait_scene Prologue 1 30
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5
click 180 1202
wait_scene Shop 1 10
sleep 1.5; shot shop
click 360 800; sleep 1.2; shot shop_offer
grep -q "OnClick_Buy_Medal_Free" "$log" || fail "the free-medal button did not answer"
xdotool key Escape; sleep 0.8
click 360 1076
wait_scene StageSection 2 10
sleep 1.5
click 420 1202
wait_scene Sticker 1 10
sleep 1.5; shot sticker
click 360 1076
wait_scene StageSection 3 10
sleep 1.0; shot stage_again
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "shop and sticker window test ok"
