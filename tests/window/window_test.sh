#!/usr/bin/env bash
# The window test: under Xvfb, Escape opens the quit dialog (the screenshot then shows it: its
# pixels vary), a second Escape closes it.
# Usage: window_test.sh WINDOW_PROBE   (KEEP_SHOTS=DIR keeps the screenshot)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "window test" "$@"
start_probe "$1" "$dir/data" "$dir/shot.png" 25
wait_log ready 10
find_window
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
# The program hears of the focus at its next poll and says nothing of it.
sleep 0.5
press --delay 100 Escape
wait_log "quit dialog: open" 5
# The probe writes the screenshot of the frame after the dialog opened.
for _ in $(seq 1 50); do [ -s "$dir/shot.png" ] && break; sleep 0.1; done
press --delay 100 Escape
wait_log "quit dialog: closed" 5
end_game
[ -s "$dir/shot.png" ] || fail "no screenshot"
python3 "$here/png_varies.py" "$dir/shot.png"
