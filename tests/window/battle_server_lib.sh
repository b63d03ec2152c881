# Sourced by the window scripts that drive the game against the scripted loopback battle server.
# Outside the window: start_battle_server NAME SERVER [MODE] makes dir, starts the server, waits
# for its port and writes a settings file pointing the game at it; the exit trap stops it and
# keeps the captures when KEEP_SHOTS=DIR is set. Inside the window (after drive_lib.sh), with
# served set to "$dir/server.txt": server_saw, wait_server and wait_connection.

start_battle_server() {  # start_battle_server TEST_NAME SERVER [MODE]
  local name="$1" program="$2" mode="${3:-}"
  dir="$(mktemp -d)"
  server_pid=""
  trap battle_server_cleanup EXIT
  export SDL_AUDIODRIVER=dummy
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  "$program" "$dir/port" 400 $mode > "$dir/server.txt" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$dir/port" ] && break
    kill -0 "$server_pid" 2>/dev/null || { echo "$name: the server ended"; cat "$dir/server.txt"; exit 1; }
    sleep 0.1
  done
  [ -s "$dir/port" ] || { echo "$name: the server wrote no port"; exit 1; }
  printf 'battle_login_host = 127.0.0.1\nbattle_login_port = %s\nbattle_local_server = off\n' "$(cat "$dir/port")" \
    > "$dir/settings.conf"
}

battle_server_cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  [ -n "${KEEP_SHOTS:-}" ] && mkdir -p "$KEEP_SHOTS" && cp "$dir"/*.png "$dir"/server.txt "$dir"/data/lexidash.log "$KEEP_SHOTS"/ 2>/dev/null
  # A game stopped by a failure may still be writing its data folder for a moment.
  rm -rf "$dir" 2>/dev/null || { sleep 1; rm -rf "$dir"; }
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
