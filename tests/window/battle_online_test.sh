#!/usr/bin/env bash
# A whole battle in a real window under Xvfb against the scripted loopback battle server: the
# game is pointed at the server by its settings file, goes from the stage screen to the lobby,
# taps the battle button and answers the medal question with Yes, meets the opponent the server
# finds, answers the match's question by clicking the first choice, and gets the award, whose
# close goes back to the lobby. Every capture must not be blank, and the server must have seen
# the login and the answer.
# Usage: battle_online_test.sh LEXIDASH BATTLE_TEST_SERVER   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
game="$1"
server="$2"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$dir"/server.txt "$dir"/data/lexidash.log "$KEEP_SHOTS"/ 2>/dev/null
  # A game stopped by a failure may still be writing its data folder for a moment.
  rm -rf "$dir" 2>/dev/null || { sleep 1; rm -rf "$dir"; }
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$server" "$dir/port" 400 > "$dir/server.txt" 2>&1 &
server_pid=$!
for _ in $(seq 1 100); do
  [ -s "$dir/port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "battle online test: the server ended"; cat "$dir/server.txt"; exit 1; }
  sleep 0.1
done
[ -s "$dir/port" ] || { echo "battle online test: the server wrote no port"; exit 1; }
port="$(cat "$dir/port")"
printf 'battle_login_host = 127.0.0.1\nbattle_login_port = %s\nbattle_local_server = off\n' "$port" > "$dir/settings.conf"

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
served="$dir/server.txt"
"$game" --data-dir "$dir/data" --settings "$dir/settings.conf" --seconds 240 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="battle online test"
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
find_window

wait_scene Prologue 1 30
for _ in $(seq 1 12); do
  [ "$(loaded StageSection)" -ge 1 ] && break
  click 360 1140; sleep 0.7
done
wait_scene StageSection 1 10
sleep 1.5; shot stage_screen
click 660 1202
wait_scene Battle 1 10
sleep 1.5; shot lobby
click 360 970
# The road to the game server, then the medal question, whose Yes logs in and asks for a room.
wait_server CS_GAME_SERVER_INFO 15
for _ in $(seq 1 100); do grep -q "^connected 2" "$served" && break; sleep 0.1; done
grep -q "^connected 2" "$served" || fail "the game server's connection never came"
sleep 1.5; shot medal_question
click 500 800
wait_server CS_LOGIN 10
wait_server CS_MAKE_ROOM 10
sleep 0.5; shot wait
wait_scene MainBattle 1 20
wait_server CS_BATTLE_READY 20
# The count-down and then the question; the first choice is the word asked for.
sleep 5; shot question
# A slow machine may still be counting down: the click is repeated until the answer goes out
# (the board takes only the first).
for _ in $(seq 1 20); do
  click 360 820; sleep 0.5
  server_saw CS_BATTLE_ANSWER && break
  sleep 0.5
done
wait_server CS_BATTLE_ANSWER 5
sleep 0.6; shot answered
sleep 4; shot award
click 360 930
wait_scene Battle 2 15
sleep 1.5; shot lobby_again

grep -q "^received 1 CS_VERSION" "$served" || fail "the version went elsewhere than the login connection"
grep -q "^received 2 CS_LOGIN" "$served" || fail "the login did not come on the game server's connection"
# The server asks the first stage's first section's word 1; the first choice is that word.
asked="$(python3 - "$here/../../resources/Table/WordTable_en.xml" <<'WORD'
import sys, xml.etree.ElementTree as ET
section = ET.parse(sys.argv[1]).getroot().find("stage[@index='0']/section[@index='0']")
print(section.findall("word")[1].findtext("alphabet"))
WORD
)"
[ -n "$asked" ] || fail "the asked word is not in the word table"
grep -qx "received 2 CS_BATTLE_ANSWER 1 $asked" "$served" || fail "the answer to question 1 was not \"$asked\""
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
exit 0
DRIVE
echo "battle online window test ok"
