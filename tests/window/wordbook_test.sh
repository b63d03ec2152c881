#!/usr/bin/env bash
# The word book in a real window under Xvfb, driven like a user with xdotool: past the prologue,
# the stage screen's word book button, the first section's word list, a word typed (and partly
# erased) faster than the frames into the add popup and confirmed, stored in "word_custom.xml", then the new row's edit popup. Every
# capture must not be blank.
# Usage: wordbook_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "word book test" "$@"
start_game "$1" --seconds 300

enter_stage_screen
click 60 1202
wait_scene CustomWord 1 10
shot wordbook
click 140 410; wait_popup "Popup DialogList"; shot wordbook_list
click 360 898; wait_popup "Popup AddWord"; shot wordbook_add
# A field takes the keys from the frame after its click, and the typed keys reach the field
# that has the focus when their frame comes: neither logs anything, so a few frames between.
# The word typed fast: thirty characters too many, thirty Backspaces 12 ms apart, then the rest.
click 360 574; sleep 0.3; xdotool type --delay 12 "ice-c$(printf 'x%.0s' $(seq 1 30))"
xdotool key --delay 12 $(printf 'BackSpace %.0s' $(seq 1 30)); xdotool type --delay 12 "ream"; sleep 0.5
click 360 694; sleep 0.3; xdotool type --delay 60 "a frozen dessert"; sleep 0.3
click 490 860; wait_popup "Popup DialogOk"; shot wordbook_added
grep -q "<alphabet>ice-cream</alphabet>" "$dir/data/word_custom.xml" || fail "the typed word was not stored"
grep -q "<mean>a frozen dessert</mean>" "$dir/data/word_custom.xml" || fail "the typed meaning was not stored"
click 360 800; wait_log "TRY_EVENT_UPDATE_WORD_LIST"; let_popup_close
click 563 551; wait_popup "Popup EditWord"; shot wordbook_edit
end_game
