#!/usr/bin/env bash
# A settings file that cannot be read stops the program with a message and a failing status.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/settings.conf"
status=0
"$exe" --headless --frames 3 --data-dir "$dir/data" --settings "$dir/settings.conf" 2>"$dir/err" || status=$?
[ "$status" -ne 0 ] || { echo "a folder as settings file was accepted"; exit 1; }
grep -qF "settings file" "$dir/err" || { echo "no message"; cat "$dir/err"; exit 1; }
grep -qF "settings file not readable : $dir/settings.conf" "$dir/data/lexidash.log" || { echo "not logged"; exit 1; }
printf 'resources_note = a#b\n' >"$dir/ok.conf"
"$exe" --headless --frames 3 --data-dir "$dir/data" --settings "$dir/ok.conf" 2>/dev/null
echo "settings file ok"
