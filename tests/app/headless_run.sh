#!/usr/bin/env bash
# The real executable, headless for three frames: exits 0 and logs the start-up in order.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$exe" --headless --frames 3 --data-dir "$dir" 2>/dev/null
log="$dir/lexidash.log"
expected=(
  "EventManager : EVENT_APPLICATION_INITALIZE"
  "EventManager : EVENT_APPLICATION_STARTUP"
  "EventManager : EVENT_APPLICATION_FOCUS_CHANGED : True"
  "Scene loaded : Loading (build index 0)"
  "EventManager : EVENT_SCENE_INITALIZE"
  "lexidash quit after 3 frames"
)
last=0
for line in "${expected[@]}"; do
  n=$(grep -nF -- "$line" "$log" | head -n1 | cut -d: -f1)
  if [ -z "$n" ] || [ "$n" -le "$last" ]; then
    echo "missing or out of order: $line"; cat "$log"; exit 1
  fi
  last=$n
done
[ -f "$dir/preferences.sqlite3" ] || { echo "no preference store written"; exit 1; }
echo "headless run ok"

# A first run from an empty data folder reaches the prologue and leaves the files of a first run.
first="$(mktemp -d)"
"$exe" --headless --seconds 7 --data-dir "$first" 2>/dev/null
grep -q "Scene loaded : Prologue (build index 1)" "$first/lexidash.log" || { echo "no prologue"; cat "$first/lexidash.log"; exit 1; }
for f in StageSectionInfo.xml CustomSectionInfo.xml word_custom.xml Quest.xml preferences.sqlite3; do
  [ -f "$first/$f" ] || { echo "first run left no $f"; exit 1; }
done
rm -rf "$first"
echo "first run ok"

# --screenshot draws headless too: the last frame's PNG is there, with more than one colour.
shotdir="$(mktemp -d)"
"$exe" --headless --frames 5 --data-dir "$shotdir" --screenshot "$shotdir/last.png" 2>/dev/null
[ -s "$shotdir/last.png" ] || { echo "--screenshot wrote nothing headless"; exit 1; }
[ ! -e "$shotdir/last.png.part" ] || { echo "the temporary screenshot file was left behind"; exit 1; }
python3 "$(dirname "$0")/../window/png_varies.py" "$shotdir/last.png" || { echo "the headless screenshot is one colour"; exit 1; }
rm -rf "$shotdir"
echo "headless screenshot ok"
