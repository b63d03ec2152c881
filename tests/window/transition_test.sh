#!/usr/bin/env bash
# A scene change behind the popup canvas's cover in a real window under Xvfb: the shot taken
# mid-fade shows the old scene under a partial cover, the one after it shows the new scene,
# each notice after its file.
set -euo pipefail
probe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0
xvfb-run -a -s "-screen 0 720x1280x24" timeout 90 "$probe" "$dir/data" "$dir/shots" > "$dir/out.txt" 2>&1 || status=$?
cat "$dir/out.txt"
[ "$status" -eq 0 ] || { echo "transition probe failed ($status)"; exit 1; }
grep -q "flow ok" "$dir/out.txt"
python3 "$(dirname "$0")/png_varies.py" "$dir/shots/after.png"
echo "window transition test ok"
