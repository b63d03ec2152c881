#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer (there without the long window road, which the
# headless road flow covers); the benchmarks print their ratios; the fuzz targets run over their
# seeds for a bounded number of inputs in a clang build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

# Each phase's wall time, printed as it ends and again together at the end, also after a failure.
phase_name="" phase_start=0 phase_times=""
end_phase() {
  [ -n "$phase_name" ] || return 0
  local took=$((SECONDS - phase_start))
  echo "== $phase_name took ${took} s"
  phase_times+="$(printf '%-22s %5d s' "$phase_name" "$took")"$'\n'
  phase_name=""
}
phase() { end_phase; phase_name="$1" phase_start=$SECONDS; echo "== $1"; }
report_phases() { end_phase; printf '== phase times (wall, %s cores)\n%s%-22s %5d s\n' "$jobs" "$phase_times" "all" "$SECONDS"; }
trap report_phases EXIT

phase "build"
"$root/scripts/setup.sh" "$root/build"

phase "benchmarks"
"$root/build/bench/lexidash_bench" --benchmark_min_time=0.05

phase "tests with sanitizers"
"$root/scripts/setup.sh" "$root/build-asan" -DLEXI_SANITIZE=ON -DLEXI_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -E window_main_road

phase "tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

phase "fuzzing"
LEXI_TARGET=lexi_fuzz "$root/scripts/setup.sh" "$root/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLEXI_FUZZ=ON -DLEXI_BUILD_TESTS=OFF -DLEXI_BUILD_BENCH=OFF
"$root/fuzz/run.sh" "$root/build-fuzz"
