#!/usr/bin/env bash
# The choice board in a real 450 x 800 window under Xvfb, with the widest meanings of each course
# in turn: every course's capture shows the labels' text only inside the buttons' faces, clear
# of the border and the highlight stripe, and the drawn lines the probe reports lie there too.
# Usage: choice_fit_test.sh WINDOW_PROBE   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
kept=("*.xwd" out.txt)
in_window "choice fit" "$@"
start_probe "$1" "$dir/data" "$dir" 300 choices
wait_log ready 10
find_window
n=0
while true; do
  wait_line "$log" 0 "^showing $n\$\|^done " 30
  grep -q "^done " "$log" && break
  # A few frames after the board was laid out, then the window's own pixels.
  sleep 0.3
  xwd -silent -id "$win" -out "$dir/shot_$n.xwd"
  touch "$dir/shot_$n.done"
  n=$((n + 1))
done
wait $pid || fail "the probe failed"
python3 "$here/choice_fit.py" "$dir/out.txt" "$dir"
