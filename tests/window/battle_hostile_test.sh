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
. "$here/battle_server_lib.sh"
start_battle_server "battle hostile test" "$server" hostile

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
served="$dir/server.txt"
"$game" --data-dir "$dir/data" --settings "$dir/settings.conf" --seconds 240 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="battle hostile test"
. "$here/drive_lib.sh"
. "$here/battle_server_lib.sh"
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
find_window

enter_stage_screen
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
