#!/usr/bin/env bash
# The real game in a window under Xvfb against a hostile loopback battle server: the first
# connection accepts the version request and never answers, so the Battle tap must end in the
# connect-failure dialog within the answer deadline; after the dialog is closed, the next tap
# must go the whole road again to the medal question and the match. In the match the server
# then sends 25 notices a second, and the game's memory must stay within a few MB of what it
# was when they began.
# Usage: battle_hostile_test.sh LEXIDASH BATTLE_TEST_SERVER   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
game="$1"
server="$2"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$dir"/server.txt "$dir"/data/lexidash.log "$KEEP_SHOTS"/ 2>/dev/null
  rm -rf "$dir" 2>/dev/null || { sleep 1; rm -rf "$dir"; }
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$server" "$dir/port" 400 hostile > "$dir/server.txt" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  [ -s "$dir/port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "battle hostile test: the server ended"; cat "$dir/server.txt"; exit 1; }
  sleep 0.1
done
[ -s "$dir/port" ] || { echo "battle hostile test: the server wrote no port"; exit 1; }
port="$(cat "$dir/port")"
printf 'battle_login_host = 127.0.0.1\nbattle_login_port = %s\nbattle_local_server = off\n' "$port" > "$dir/settings.conf"

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
served="$dir/server.txt"
"$game" --data-dir "$dir/data" --settings "$dir/settings.conf" --seconds 240 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="battle hostile test"
. "$here/drive_lib.sh"
server_saw() { grep -q "^received [0-9]* $1" "$served"; }
wait_server() {  # wait_server RECORD SECONDS
  for _ in $(seq 1 $(( $2 * 10 ))); do
    server_saw "$1" && return 0
    kill -0 $pid 2>/dev/null || fail "the game ended while the server waited for $1"
    sleep 0.1
  done
  cat "$served"
  fail "the server never saw $1"
}
wait_connection() {  # wait_connection N SECONDS
  for _ in $(seq 1 $(( $2 * 10 ))); do
    grep -q "^connected $1" "$served" && return 0
    sleep 0.1
  done
  fail "connection $1 never came"
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
find_window

wait_scene Prologue 1 30
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5
click 660 1202
wait_scene Battle 1 10
sleep 1.5
click 360 970
wait_server CS_VERSION 15
asked=$(date +%s)
# The deadline is 15 s; a loaded machine may run a frame or two late.
deadline_line="no answer from the server within 15 s"
for _ in $(seq 1 200); do
  grep -q "$deadline_line" "$log" && break
  kill -0 $pid 2>/dev/null || fail "the game ended while waiting for the deadline"
  sleep 0.1
done
grep -q "$deadline_line" "$log" || fail "no deadline after 20 s of silence"
waited=$(( $(date +%s) - asked ))
[ "$waited" -ge 13 ] || fail "the request ended after $waited s, before its deadline"
sleep 1; shot connect_fail
xdotool key Escape; sleep 1
click 360 970
wait_connection 2 15
wait_server CS_GAME_SERVER_INFO 15
wait_connection 3 15
sleep 1.5; shot medal_question
click 500 800
wait_server CS_LOGIN 10
wait_server CS_MAKE_ROOM 10
wait_scene MainBattle 1 20
wait_server CS_BATTLE_READY 20
# The count-down and the question take 2 s; the notices follow for 40 s.
sleep 8; shot notices
before=$(rss_kb)
sleep 25
after=$(rss_kb)
shot notices_later
grown=$(( after - before ))
echo "battle hostile test: resident memory $before kB, then $after kB after 25 s of notices"
# A sanitizer build keeps freed memory in quarantine, so there the figure is only shown.
if ! ldd "$game" | grep -q libasan; then
  [ "$grown" -le 8192 ] || fail "memory grew by $grown kB under the notices"
fi
grep -q "already under way" "$log" && fail "a tap found the request still under way"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "battle hostile window test ok"
