#!/usr/bin/env bash
# A whole battle in a real window under Xvfb against the scripted loopback battle server: the
# game is pointed at the server by its settings file, goes from the stage screen to the lobby,
# taps the battle button and answers the medal question with Yes, meets the opponent the server
# finds, answers the match's question by clicking the first choice, and gets the award, whose
# close goes back to the lobby. Every capture must not be blank, and the server must have seen
# the login and the answer.
# Usage: battle_online_test.sh LEXIDASH BATTLE_TEST_SERVER   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/battle_server_lib.sh"
in_battle_window "battle online test" "" "$@"
start_battle_game "$1" 240

enter_stage_screen
shot stage_screen
click 660 1202
wait_scene Battle 1 10
shot lobby
click 360 970
# The road to the game server, then the medal question, whose Yes logs in and asks for a room.
wait_server CS_GAME_SERVER_INFO 15
wait_connection 2 10
wait_popup "Popup DialogYesNo"; shot medal_question
click 500 800
wait_server CS_LOGIN 10
wait_server CS_MAKE_ROOM 10
wait_popup "Popup BattleWait"; shot wait
wait_scene MainBattle 1 20
wait_server CS_BATTLE_READY 20
# The count-down and then the question; the first choice is the word asked for.
wait_log TRY_EVENT_START_WORD 15; shot question
# A slow machine may still be counting down: the click is repeated until the answer goes out
# (the board takes only the first).
for _ in $(seq 1 20); do
  click 360 820; sleep 0.5
  server_saw CS_BATTLE_ANSWER && break
  sleep 0.5
done
wait_server CS_BATTLE_ANSWER 5
# The attack lands; the award follows a while later, noted by the game's analytics as it opens.
wait_log CharacterHitFromAniEvent 5; shot answered
wait_line "$dir/data/analytics.jsonl" 0 BattleAward 10; let_ease_in; shot award
click 360 930
wait_scene Battle 2 15
shot lobby_again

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
end_game
