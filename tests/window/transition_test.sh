#!/usr/bin/env bash
# A scene change behind the popup canvas's cover in a real window under Xvfb: the shot taken
# mid-fade shows the old scene under a partial cover, the one after it shows the new scene,
# each notice after its file.
# Usage: transition_test.sh TRANSITION_PROBE   (KEEP_SHOTS=DIR keeps the shots)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
kept=("shots/*.png")
in_window "window transition test" "$@"
status=0
timeout 90 "$1" "$dir/data" "$dir/shots" > "$dir/out.txt" 2>&1 || status=$?
cat "$dir/out.txt"
[ "$status" -eq 0 ] || { echo "transition probe failed ($status)"; exit 1; }
grep -q "flow ok" "$dir/out.txt"
python3 "$here/png_varies.py" "$dir/shots/after.png"
