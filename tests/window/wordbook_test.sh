#!/usr/bin/env bash
# The word book in a real window under Xvfb, driven like a user with xdotool: past the prologue,
# the stage screen's word book button, the first section's word list, a word typed into the
# add popup and confirmed, stored in "word_custom.xml", then the new row's edit popup. Every
# capture must not be blank.
# Usage: wordbook_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '[ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$KEEP_SHOTS"/ 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
"$game" --data-dir "$dir/data" --seconds 300 > "$dir/out.txt" 2>&1 &
pid=$!

fail() { echo "word book test: $*"; tail -n 30 "$log" 2>/dev/null || cat "$dir/out.txt"; kill $pid 2>/dev/null || true; exit 1; }
loaded() { grep -c "Scene loaded : $1 " "$log" 2>/dev/null || true; }
wait_scene() {  # wait_scene NAME COUNT SECONDS
  for _ in $(seq 1 $(( $3 * 10 ))); do
    [ "$(loaded "$1")" -ge "$2" ] && return 0
    kill -0 $pid 2>/dev/null || fail "the game ended while waiting for $1"
    sleep 0.1
  done
  fail "timed out waiting for $1"
}
# Canvas points (720 x 1280, y from the top) to the 450 x 800 window.
click() {
  local x=$(( $1 * 450 / 720 )) y=$(( $2 * 800 / 1280 ))
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
shot() {
  xwd -silent -id "$win" -out "$dir/$1.xwd"
  python3 "$here/xwd_shot.py" "$dir/$1.xwd" "$dir/$1.png" || fail "the $1 capture is blank"
}

win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name "Lexidash" 2>/dev/null | head -n1) && [ -n "$win" ] && break
  sleep 0.2
done
[ -n "$win" ] || fail "no window"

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
click 360 574; sleep 0.3; xdotool type --delay 60 "ice-cream"; sleep 0.3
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
