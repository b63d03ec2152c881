# Sourced by the window scripts that drive the real game under Xvfb: scenes waited for in the
# log, clicks given in canvas points, captures that must not be blank. Expects game, dir, here,
# log, pid and test_name; find_window sets win.

fail() { echo "$test_name: $*"; tail -n 30 "$log" 2>/dev/null || cat "$dir/out.txt"; kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true; exit 1; }
loaded() { grep -c "Scene loaded : $1 " "$log" 2>/dev/null || true; }
wait_scene() {  # wait_scene NAME COUNT SECONDS
  for _ in $(seq 1 $(( $3 * 10 ))); do
    [ "$(loaded "$1")" -ge "$2" ] && return 0
    kill -0 $pid 2>/dev/null || fail "the game ended while waiting for $1"
    sleep 0.1
  done
  fail "timed out waiting for $1"
}
# Canvas points (720 x 1280, y from the top) to the 450 x 800 window.
click() {
  local x=$(( $1 * 450 / 720 )) y=$(( $2 * 800 / 1280 ))
  xdotool mousemove --window "$win" "$x" "$y" click 1
}
shot() {
  xwd -silent -id "$win" -out "$dir/$1.xwd"
  python3 "$here/xwd_shot.py" "$dir/$1.xwd" "$dir/$1.png" || fail "the $1 capture is blank"
}
find_window() {
  win=""
  for _ in $(seq 1 100); do
    win=$(xdotool search --name "Lexidash" 2>/dev/null | head -n1) && [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || fail "no window"
}
# From the start through the prologue to the stage screen, tapping the prologue on.
enter_stage_screen() {
  wait_scene Prologue 1 30
  for _ in $(seq 1 12); do
    [ "$(loaded StageSection)" -ge 1 ] && break
    click 360 1140; sleep 0.7
  done
  wait_scene StageSection 1 10
}
