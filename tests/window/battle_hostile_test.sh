#!/usr/bin/env bash
# The real game in a window under Xvfb against a hostile loopback battle server: the first
# connection accepts the version request and never answers, so the Battle tap must end in the
# connect-failure dialog within the answer deadline; after the dialog is closed, the next tap
# must go the whole road again to the medal question and the match. In the match the server
# then sends 25 notices a second, and the game's memory must stay within a few MB of what it
# was when they began.
# Usage: battle_hostile_test.sh LEXIDASH BATTLE_TEST_SERVER   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/battle_server_lib.sh"
in_battle_window "battle hostile test" hostile "$@"
start_battle_game "$1" 240
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }

enter_stage_screen
click 660 1202
wait_scene Battle 1 10
click 360 970
wait_server CS_VERSION 15
asked=$(date +%s)
# The deadline is 15 s; a loaded machine may run a frame or two late.
wait_log "no answer from the server within 15 s" 20
waited=$(( $(date +%s) - asked ))
[ "$waited" -ge 13 ] || fail "the request ended after $waited s, before its deadline"
wait_popup "Popup DialogOk"; shot connect_fail
press Escape; let_popup_close
click 360 970
wait_connection 2 15
wait_server CS_GAME_SERVER_INFO 15
wait_connection 3 15
wait_popup "Popup DialogYesNo"; shot medal_question
click 500 800
wait_server CS_LOGIN 10
wait_server CS_MAKE_ROOM 10
wait_scene MainBattle 1 20
wait_server CS_BATTLE_READY 20
# The count-down and the question take 2 s; the notices follow for 40 s. They run a few seconds
# before the first reading, so that what their first ones allocate once is in it.
wait_log TRY_EVENT_START_WORD 15
sleep 6; shot notices
before=$(rss_kb)
sleep 25
after=$(rss_kb)
shot notices_later
grown=$(( after - before ))
echo "battle hostile test: resident memory $before kB, then $after kB after 25 s of notices"
# A sanitizer build keeps freed memory in quarantine, so there the figure is only shown.
if ! ldd "$1" | grep -q libasan; then
  [ "$grown" -le 8192 ] || fail "memory grew by $grown kB under the notices"
fi
grep -q "already under way" "$log" && fail "a tap found the request still under way"
end_game
