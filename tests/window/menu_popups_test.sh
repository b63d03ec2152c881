#!/usr/bin/env bash
# The menu popups in a real window under Xvfb, driven with xdotool: from the stage screen the
# quest list (closed with Escape), the options, the language list, Korean and its Yes, back
# through "Loading" to the stage screen, then the options' course button to the course screen.
# Every capture must not be blank.
# Usage: menu_popups_test.sh LEXIDASH   (KEEP_SHOTS=DIR keeps the captures)
set -euo pipefail
. "$(dirname "$0")/drive_lib.sh"
in_window "menu popups test" "$@"
# The device language decides the first content language: English here.
export LANG=C.UTF-8 LC_ALL= LC_MESSAGES=
start_game "$1" --seconds 300

enter_stage_screen
click 540 1202; wait_popup "Popup Quest"; shot quest
press Escape; let_popup_close
click 656 52; wait_popup GameOption; shot option
click 496 740; wait_popup "Popup LanguageList"; shot language
click 360 433; wait_popup "Popup DialogYesNo"; shot language_confirm
click 500 800
wait_scene Loading 2 10
# A first run passes through the prologue again.
enter_stage_screen 2
shot stage_korean
click 656 52; wait_popup GameOption; shot option_korean
click 224 740
wait_scene SelectLevel 1 10
shot course
end_game
