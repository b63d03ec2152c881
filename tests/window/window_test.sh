#!/usr/bin/env bash
# The window test: under Xvfb, Escape opens the quit dialog (the screenshot then shows it: its
# pixels vary), a second Escape closes it.
set -euo pipefail
probe="$1"
dir="$(mktemp -d)"
trap '[ -n "${KEEP_SHOT:-}" ] && cp "$dir/shot.png" "$KEEP_SHOT"; rm -rf "$dir"' EXIT

wait_for() {  # wait_for TEXT SECONDS
  for _ in $(seq 1 $(( $2 * 10 ))); do
    grep -q "$1" "$dir/out.txt" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; cat "$dir/out.txt" || true; return 1
}

# No sound card on a test machine.
export SDL_AUDIODRIVER=dummy
# A real display brings the system's D-Bus library, which keeps some memory to the end; the
# sanitizer build finds our own leaks in the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
  "$0" "$1/data" "$1/shot.png" 25 > "$1/out.txt" &
  pid=$!
  for _ in $(seq 1 100); do grep -q ready "$1/out.txt" 2>/dev/null && break; sleep 0.1; done
  win=""
  for _ in $(seq 1 50); do win=$(xdotool search --name "Lexidash window probe" 2>/dev/null | head -n1) && [ -n "$win" ] && break; sleep 0.2; done
  [ -n "$win" ] || { echo "no window"; kill $pid; exit 1; }
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  sleep 0.5
  xdotool key --delay 100 Escape
  for _ in $(seq 1 50); do grep -q "quit dialog: open" "$1/out.txt" && break; sleep 0.1; done
  sleep 1
  xdotool key --delay 100 Escape
  for _ in $(seq 1 50); do grep -q "quit dialog: closed" "$1/out.txt" && break; sleep 0.1; done
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' "$probe" "$dir"

grep -q "quit dialog: open" "$dir/out.txt" || { echo "Escape did not open the quit dialog"; cat "$dir/out.txt"; exit 1; }
grep -q "quit dialog: closed" "$dir/out.txt" || { echo "a second Escape did not close it"; cat "$dir/out.txt"; exit 1; }
[ -s "$dir/shot.png" ] || { echo "no screenshot"; exit 1; }
python3 "$(dirname "$0")/png_varies.py" "$dir/shot.png"
echo "window test ok"
