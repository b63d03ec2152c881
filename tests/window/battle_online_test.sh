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
. "$here/battle_server_lib.sh"
start_battle_server "battle online test" "$server"

xvfb-run -a -s "-screen 0 720x1280x24" bash -s "$game" "$dir" "$here" <<'DRIVE'
set -euo pipefail
game="$1"; dir="$2"; here="$3"
log="$dir/data/lexidash.log"
served="$dir/server.txt"
"$game" --data-dir "$dir/data" --settings "$dir/settings.conf" --seconds 240 > "$dir/out.txt" 2>&1 &
pid=$!

test_name="battle online test"
. "$here/drive_lib.sh"
. "$here/battle_server_lib.sh"
find_window

enter_stage_screen
sleep 1.5; shot stage_screen
click 660 1202
wait_scene Battle 1 10
sleep 1.5; shot lobby
click 360 970
# The road to the game server, then the medal question, whose Yes logs in and asks for a room.
wait_server CS_GAME_SERVER_INFO 15
wait_connection 2 10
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
