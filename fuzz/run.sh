#!/usr/bin/env bash
# Runs the fuzz targets of a build (configured with -DLEXI_FUZZ=ON) for a bounded number of
# inputs each, several at a time. Each starts from a copy of its seeds in corpus/<target>/ and
# the reproducers of past findings in regressions/<target>/. Fails on any finding: the input is
# kept under <build>/fuzz/findings/<target>/ and the target's output is printed.
# Usage: fuzz/run.sh <build-dir> [target...]   (default: every target the build lists)
# LEXI_FUZZ_RUNS (inputs per target), LEXI_FUZZ_SECONDS (time cap per target), LEXI_FUZZ_JOBS.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?usage: fuzz/run.sh <build-dir> [target...]}" && pwd)"
shift
runs="${LEXI_FUZZ_RUNS:-30000}"
seconds="${LEXI_FUZZ_SECONDS:-40}"
jobs="${LEXI_FUZZ_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
# The battle's frame cutter and readers take whatever a peer sends: they get longer runs.
declare -A target_runs=([battle_frames]=1000000)
declare -A target_seconds=([battle_frames]=240)

declare -A dicts
mapfile -t listed < <(grep -v '^ *$' "$build/fuzz/targets.txt")
for line in "${listed[@]}"; do
  read -r name dict <<<"$line"
  dicts[$name]="${dict:-}"
done
if (($#)); then
  targets=("$@")
else
  targets=()
  for line in "${listed[@]}"; do targets+=("${line%% *}"); done
fi

# The record files are written through fsync; on a memory file system that costs nothing, so
# the runs there reach many more inputs.
base="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
work="$(mktemp -d "$base/lexidash-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT
findings="$build/fuzz/findings"

run_target() {
  local name="$1" exe="$build/fuzz/fuzz_$1" dir="$work/$1"
  mkdir -p "$dir/corpus" "$dir/tmp" "$dir/artifacts"
  if [ ! -x "$exe" ]; then
    echo "missing executable $exe" >"$dir/log"
    echo 1 >"$dir/status"
    return
  fi
  cp "$here/corpus/$name/"* "$dir/corpus/"
  local extra=()
  if [ -d "$here/regressions/$name" ]; then extra+=("$here/regressions/$name"); fi
  local dict=()
  if [ -n "${dicts[$name]:-}" ]; then dict+=(-dict="$here/dict/${dicts[$name]}.dict"); fi
  local status=0
  # The first folder takes the new inputs; the seeds and reproducers stay as committed.
  TMPDIR="$dir/tmp" ASAN_OPTIONS="abort_on_error=1:detect_leaks=1" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$exe" -seed=1 -runs="${target_runs[$name]:-$runs}" -max_total_time="${target_seconds[$name]:-$seconds}" \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 \
    -artifact_prefix="$dir/artifacts/" -print_final_stats=1 "${dict[@]}" \
    "$dir/corpus" "${extra[@]}" >"$dir/log" 2>&1 || status=$?
  # On a busy machine a whole process can stall past the time-out; a time-out counts only when
  # its input is slow again on its own.
  local timeouts=("$dir/artifacts/"timeout-*)
  if ((status != 0)) && [ -e "${timeouts[0]}" ] && [ "$(ls "$dir/artifacts" | grep -vc '^timeout-')" = 0 ] &&
    TMPDIR="$dir/tmp" "$exe" -timeout=10 -rss_limit_mb=2048 "${timeouts[@]}" >"$dir/recheck" 2>&1; then
    status=stall
  fi
  echo "$status" >"$dir/status"
}

start=$SECONDS
running=0
for name in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
wait

failed=0
for name in "${targets[@]}"; do
  dir="$work/$name"
  status="$(cat "$dir/status" 2>/dev/null || echo 1)"
  inputs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)"
  if [ "$status" = 0 ]; then
    echo "fuzz_$name: ${inputs:-?} inputs, no finding"
    continue
  fi
  if [ "$status" = stall ]; then
    mkdir -p "$findings/$name"
    cp "$dir/artifacts/"* "$findings/$name/"
    echo "fuzz_$name: ${inputs:-?} inputs, no finding (a time-out that was quick on its own, kept in $findings/$name)"
    continue
  fi
  failed=1
  rm -rf "$findings/$name"
  mkdir -p "$findings/$name"
  cp "$dir/artifacts/"* "$findings/$name/" 2>/dev/null || true
  echo "== fuzz_$name FAILED (exit $status)"
  for input in "$findings/$name/"*; do
    [ -e "$input" ] && echo "input: $input"
  done
  echo "-- output of fuzz_$name (from the report on):"
  first="$(grep -n -m1 -E '^==[0-9]+==|== fuzz property failed|runtime error:|ERROR: libFuzzer' "$dir/log" | cut -d: -f1)"
  if [ -n "$first" ]; then tail -n "+$first" "$dir/log" | head -n 150; else tail -n 60 "$dir/log"; fi
  echo "-- reproduce: $build/fuzz/fuzz_$name <input>"
done
echo "fuzzing took $((SECONDS - start)) s"
exit "$failed"
