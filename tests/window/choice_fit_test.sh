#!/usr/bin/env bash
# The choice board in a real 450 x 800 window under Xvfb, with the widest meanings of each course
# in turn: every course's capture shows the labels' text only inside the buttons' faces, clear
# of the border and the highlight stripe, and the drawn lines the probe reports lie there too.
# Usage: choice_fit_test.sh WINDOW_PROBE   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
probe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
trap '[ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.xwd "$dir/out.txt" "$KEEP_SHOTS"/ 2>/dev/null; rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
# A real display brings the system's D-Bus library, which keeps some memory to the end; the
# sanitizer build finds our own leaks in the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$probe" "$dir" <<'DRIVE'
set -euo pipefail
probe="$1"; dir="$2"
"$probe" "$dir/data" "$dir" 300 choices > "$dir/out.txt" 2>&1 &
pid=$!
fail() { echo "choice fit: $*"; cat "$dir/out.txt"; kill $pid 2>/dev/null || true; exit 1; }
for _ in $(seq 1 100); do grep -q ready "$dir/out.txt" 2>/dev/null && break; sleep 0.1; done
win=""
for _ in $(seq 1 50); do win=$(xdotool search --name "Lexidash window probe" 2>/dev/null | head -n1) && [ -n "$win" ] && break; sleep 0.2; done
[ -n "$win" ] || fail "no window"
n=0
while true; do
  for _ in $(seq 1 300); do
    grep -q "^showing $n\$\|^done " "$dir/out.txt" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  grep -q "^done " "$dir/out.txt" && break
  grep -q "^showing $n\$" "$dir/out.txt" || fail "course $n was not shown"
  # A few frames after the board was laid out, then the window's own pixels.
  sleep 0.3
  xwd -silent -id "$win" -out "$dir/shot_$n.xwd"
  touch "$dir/shot_$n.done"
  n=$((n + 1))
done
wait $pid || fail "the probe failed"
DRIVE

python3 "$here/choice_fit.py" "$dir/out.txt" "$dir"
