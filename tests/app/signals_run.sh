#!/usr/bin/env bash
# The real executable and the process's signals: a file-size limit and a standard error nobody
# reads are failed writes it reports, not its end; SIGTERM and SIGINT end it through the normal
# quit even while it waits on a file that never answers; counts that are no counts are refused.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$1"
  if [ -n "${2:-}" ] && [ -f "$2" ]; then tail -n 30 "$2"; fi
  exit 1
}

# A file-size limit below what a first run writes (the log, the preference store, the progress).
err="$work/fsize.err"
set +e
bash -c 'ulimit -f 2; exec "$@"' _ "$exe" --headless --frames 300 --data-dir "$work/fsize" 2>&1 >/dev/null | cat >"$err"
rc=${PIPESTATUS[0]}
set -e
[ "$rc" -eq 0 ] || fail "under a file-size limit the game ended with status $rc" "$err"
grep -q "could not write the log file" "$err" || fail "the failed log write was not reported" "$err"
grep -q "file write failed : .*(File too large)" "$err" || fail "the failed progress write was not reported" "$err"
grep -q "lexidash quit after 300 frames" "$err" || fail "no normal quit under a file-size limit" "$err"
echo "file-size limit ok"

# Standard error is a pipe whose reader has gone.
set +e
python3 - "$exe" --headless --frames 300 --data-dir "$work/pipe" <<'PY'
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
p = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=w)  # SIGPIPE at its default
sys.exit(p.returncode if p.returncode >= 0 else 128 - p.returncode)
PY
rc=$?
set -e
[ "$rc" -eq 0 ] || fail "with a closed standard error the game ended with status $rc" "$work/pipe/lexidash.log"
grep -q "lexidash quit after 300 frames" "$work/pipe/lexidash.log" || fail "no normal quit with a closed standard error"
echo "closed standard error ok"

# A progress file that is a FIFO: opening it waits for a writer that never comes.
for sig in TERM INT; do
  d="$work/sig$sig"
  mkdir -p "$d"
  mkfifo "$d/StageSectionInfo.xml"
  "$exe" --headless --data-dir "$d" 2>/dev/null &
  pid=$!
  pids+=("$pid")
  # Until the game waits in the FIFO's open (or, where it does not wait, has dealt with it).
  for _ in $(seq 1 100); do
    grep -qs "wait_for_partner\|fifo" "/proc/$pid/wchan" && break
    grep -qs "StageSectionInfo.xml" "$d/lexidash.log" && break
    sleep 0.1
  done
  # Repeated, in case one lands just before the wait begins.
  for _ in $(seq 1 40); do
    kill -"$sig" "$pid" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$pid" 2>/dev/null; then fail "SIG$sig did not end the game" "$d/lexidash.log"; fi
  set +e
  wait "$pid"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || fail "after SIG$sig the game ended with status $rc" "$d/lexidash.log"
  grep -q "lexidash quit after [0-9]* frames" "$d/lexidash.log" || fail "no normal quit after SIG$sig" "$d/lexidash.log"
  [ -f "$d/preferences.sqlite3" ] || fail "no preference store after SIG$sig"
  echo "SIG$sig ok"
done

# Counts that are no counts: the usage text and a failure status, and nothing is run.
for args in "--seconds nan" "--seconds inf" "--seconds -1" "--seconds 1x" "--frames -1" "--frames inf"; do
  set +e
  # shellcheck disable=SC2086
  "$exe" --headless --data-dir "$work/refused" $args >"$work/refused.out" 2>&1
  rc=$?
  set -e
  [ "$rc" -ne 0 ] || fail "$args was accepted"
  grep -q "^usage: lexidash" "$work/refused.out" || fail "$args: no usage text" "$work/refused.out"
  [ ! -e "$work/refused" ] || fail "$args: the game ran"
done
echo "refused counts ok"
