# Sourced by the window scripts, which drive a program in a real window under Xvfb.
#
# in_window NAME "$@" first, in the script's own shell: it makes the scratch folder $dir, sets
# the environment and runs the script again inside a fresh X server, then exits with its status.
# The exit trap stops the programs in helper_pids, keeps the files of $dir matching kept (the
# captures) in KEEP_SHOTS=DIR when that is set and removes $dir. Inside the X server in_window
# returns, and the script starts the game (start_game) or a probe (start_probe) and drives it:
# clicks in canvas points, waits for signs in the log, captures that must not be blank.

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
kept=("*.png")
helper_pids=()
dir="" log="" pid=""

outside_window() { [ -z "${LEXI_WINDOW_DIR:-}" ]; }

# The scratch folder, the exit trap and the programs' environment; in_window makes them unless
# the script needs them sooner.
prepare_window() {
  [ -n "$dir" ] && return 0
  dir="$(mktemp -d)"
  trap leave_window EXIT
  export SDL_AUDIODRIVER=dummy
  # A real display brings the system's D-Bus library, which keeps some memory to the end; the
  # sanitizer build finds our own leaks in the headless tests.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

leave_window() {
  local status=$? p
  for p in "${helper_pids[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  if [ -n "${KEEP_SHOTS:-}" ]; then
    mkdir -p "$KEEP_SHOTS"
    (cd "$dir" && cp ${kept[*]} "$KEEP_SHOTS"/ 2>/dev/null) || true
  fi
  # A game stopped by a failure may still be writing its data folder for a moment.
  rm -rf "$dir" 2>/dev/null || { sleep 1; rm -rf "$dir"; }
  exit "$status"
}

in_window() {  # in_window TEST_NAME "$@"
  test_name="$1"
  shift
  if ! outside_window; then
    dir="$LEXI_WINDOW_DIR"
    return 0
  fi
  prepare_window
  LEXI_WINDOW_DIR="$dir" xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" "$@"
  echo "$test_name ok"
  exit 0
}

# ---- Inside the X server ---------------------------------------------------------------------

fail() {
  echo "$test_name: $*"
  tail -n 30 "$log" 2>/dev/null || cat "$dir/out.txt" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 1
}

start_game() {  # start_game GAME [OPTION...]: the game on a fresh data folder, its window found
  log="$dir/data/lexidash.log"
  "$1" --data-dir "$dir/data" "${@:2}" > "$dir/out.txt" 2>&1 &
  pid=$!
  find_window
}

start_probe() {  # start_probe PROBE [ARGUMENT...]: a probe, whose output is its log
  log="$dir/out.txt"
  "$@" > "$dir/out.txt" 2>&1 &
  pid=$!
}

# The quit path still writes the data folder; the folder is removed only once the game is gone.
end_game() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

find_window() {
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name "Lexidash" 2>/dev/null | head -n1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || fail "no window"
}

# The log's length when the last click or key went out: wait_log looks only at what came after.
mark=0
mark_log() { mark=$({ wc -l < "$log"; } 2>/dev/null || echo 0); }

# Waits for a line of FILE matching PATTERN after its first SKIP lines; fails after SECONDS or
# when the program has ended without writing it.
wait_line() {  # wait_line FILE SKIP PATTERN SECONDS
  local file="$1" skip="$2" pattern="$3" tries=$(( $4 * 10 ))
  for (( ; tries > 0; tries-- )); do
    grep -q -- "$pattern" < <(tail -n "+$(( skip + 1 ))" "$file" 2>/dev/null) && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      grep -q -- "$pattern" < <(tail -n "+$(( skip + 1 ))" "$file" 2>/dev/null) && return 0
      fail "the program ended before ${file##*/} showed \"$pattern\""
    fi
    sleep 0.1
  done
  fail "no \"$pattern\" in ${file##*/} within $4 s"
}

# A line of the log matching PATTERN, written since the last click or key.
wait_log() { wait_line "$log" "$mark" "$1" "${2:-10}"; }  # wait_log PATTERN [SECONDS]

# A popup eases in for 0.25 s, which logs nothing: its buttons sit still only after that.
let_ease_in() { sleep 0.3; }
# A popup opened since the last click or key, by its template's name, once it has eased in.
wait_popup() {  # wait_popup NAME [SECONDS]
  wait_log "Popup opened : $1" "${2:-10}"
  let_ease_in
}

# Closing a popup logs nothing: a few frames for it to go before the next click lands.
let_popup_close() { sleep 0.3; }

loaded() { grep -c "Scene loaded : $1 " "$log" 2>/dev/null || true; }
wait_scene() {  # wait_scene NAME COUNT SECONDS
  for _ in $(seq 1 $(( $3 * 10 ))); do
    [ "$(loaded "$1")" -ge "$2" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $1"
    sleep 0.1
  done
  fail "timed out waiting for $1"
}

# Canvas points (720 x 1280, y from the top) to the 450 x 800 window.
click() {
  local x=$(( $1 * 450 / 720 )) y=$(( $2 * 800 / 1280 ))
  mark_log
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
press() {  # press KEY...
  mark_log
  xdotool key "$@"
}

shot() {
  # The frames after the sign still have to reach the window.
  sleep 0.2
  xwd -silent -id "$win" -out "$dir/$1.xwd"
  python3 "$here/xwd_shot.py" "$dir/$1.xwd" "$dir/$1.png" || fail "the $1 capture is blank"
}

# Through the prologue to the stage screen, tapping the prologue on: from the start, or the Nth
# time the game comes this way.
enter_stage_screen() {  # enter_stage_screen [N]
  local n="${1:-1}"
  wait_scene Prologue "$n" 30
  # A page turn logs nothing: taps a few frames apart, until the last page's leads on.
  for _ in $(seq 1 40); do
    [ "$(loaded StageSection)" -ge "$n" ] && break
    click 360 1140
    sleep 0.25
  done
  wait_scene StageSection "$n" 10
}
