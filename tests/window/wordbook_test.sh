#!/usr/bin/env bash
# The word book in a real window under Xvfb, driven like a user with xdotool: past the prologue,
# the stage screen's word book button, the first section's word list, a word typed (and partly
# erased) faster than the frames into the add popup and confirmed, stored in "word_custom.xml", then the new row's edit popup. Every
# capture must not be blank.
# Usage: wordbook_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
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

test_name="word book test"
. "$here/drive_lib.sh"
find_window

wait_scene Prologue 1 30
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5
click 60 1202
wait_scene CustomWord 1 10
sleep 1.5; shot wordbook
click 140 410; sleep 1.5; shot wordbook_list
click 360 898; sleep 1.5; shot wordbook_add
# The word typed fast: thirty characters too many, thirty Backspaces 12 ms apart, then the rest.
click 360 574; sleep 0.3; xdotool type --delay 12 "ice-c$(printf 'x%.0s' $(seq 1 30))"
xdotool key --delay 12 $(printf 'BackSpace %.0s' $(seq 1 30)); xdotool type --delay 12 "ream"; sleep 0.5
click 360 694; sleep 0.3; xdotool type --delay 60 "a frozen dessert"; sleep 0.3
click 490 860; sleep 1.0; shot wordbook_added
grep -q "<alphabet>ice-cream</alphabet>" "$dir/data/word_custom.xml" || fail "the typed word was not stored"
grep -q "<mean>a frozen dessert</mean>" "$dir/data/word_custom.xml" || fail "the typed meaning was not stored"
click 360 800; sleep 1.0
click 563 551; sleep 1.5; shot wordbook_edit
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "word book window test ok"
