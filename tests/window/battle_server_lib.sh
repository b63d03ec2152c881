# Sourced by the window scripts that drive the game against the scripted loopback battle server;
# it sources drive_lib.sh. in_battle_window NAME MODE "$@" starts the server (in MODE, "" for
# the plain script) before the X server, waits for its port and writes a settings file pointing
# the game at it, then goes on as in_window; the exit trap stops the server and keeps what it
# received and the game's log with the captures. Inside the window: start_battle_game, then
# server_saw, wait_server and wait_connection on what the server received.

. "$(dirname "${BASH_SOURCE[0]}")/drive_lib.sh"

in_battle_window() {  # in_battle_window TEST_NAME MODE GAME SERVER
  local name="$1" mode="$2"
  shift 2
  if outside_window; then
    prepare_window
    kept+=(server.txt data/lexidash.log)
    "$2" "$dir/port" 400 $mode > "$dir/server.txt" 2>&1 &
    helper_pids+=($!)
    for _ in $(seq 1 100); do
      [ -s "$dir/port" ] && break
      kill -0 "${helper_pids[-1]}" 2>/dev/null || { echo "$name: the server ended"; cat "$dir/server.txt"; exit 1; }
      sleep 0.1
    done
    [ -s "$dir/port" ] || { echo "$name: the server wrote no port"; exit 1; }
    printf 'battle_login_host = 127.0.0.1\nbattle_login_port = %s\nbattle_local_server = off\n' "$(cat "$dir/port")" \
      > "$dir/settings.conf"
  fi
  in_window "$name" "$@"
}

start_battle_game() {  # start_battle_game GAME SECONDS
  served="$dir/server.txt"
  start_game "$1" --settings "$dir/settings.conf" --seconds "$2"
}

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
