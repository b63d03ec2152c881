#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer (there without the long window road, which the
# headless road flow covers); the benchmarks print their ratios; the fuzz targets run over their
# seeds for a bounded number of inputs in a clang build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

echo "== build"
"$root/scripts/setup.sh" "$root/build"

echo "== benchmarks"
"$root/build/bench/lexidash_bench" --benchmark_min_time=0.05

echo "== tests with sanitizers"
"$root/scripts/setup.sh" "$root/build-asan" -DLEXI_SANITIZE=ON -DLEXI_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" -E window_main_road

echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== fuzzing"
LEXI_TARGET=lexi_fuzz "$root/scripts/setup.sh" "$root/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLEXI_FUZZ=ON -DLEXI_BUILD_TESTS=OFF -DLEXI_BUILD_BENCH=OFF
"$root/fuzz/run.sh" "$root/build-fuzz"
