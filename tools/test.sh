#!/usr/bin/env bash
# Checks the layering, then builds and runs every test: the whole suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the threaded tests again under ThreadSanitizer,
# then each fuzz target for a short while.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh

jobs=$(nproc)
fuzz_seconds=${BLOOMLET_FUZZ_SECONDS:-10}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

echo "== Layers"
python3 tools/check_layers.py

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLOOMLET_SANITIZE=address -DBLOOMLET_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan --output-on-failure -j "$jobs" | tee build/asan/ctest.log

echo "== The real window under Xvfb"
bash tools/window_test.sh build/asan | tee build/window.log

echo "== The main job's --auto under Xvfb"
bash tools/auto_test.sh build/asan | tee build/auto.log

echo "== ThreadSanitizer (threaded tests)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBLOOMLET_SANITIZE=thread -DBLOOMLET_WERROR=ON \
  -DBLOOMLET_THREADED_TESTS_ONLY=ON >/dev/null
cmake --build build/tsan -j "$jobs" --target threaded_tests
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L threaded | tee build/tsan/ctest.log

echo "== Fuzzing (${fuzz_seconds} s per target)"
bash tools/fuzz.sh "$fuzz_seconds" | tee build/fuzz.log

count() { sed -n "s/$2/\1/p" "$1" | tail -n 1; }
asan=$(count build/asan/ctest.log '.*tests passed, 0 tests failed out of \([0-9]*\)')
tsan=$(count build/tsan/ctest.log '.*tests passed, 0 tests failed out of \([0-9]*\)')
fuzz=$(count build/fuzz.log '^fuzz: \([0-9]*\) passed, 0 failed')
window=$(grep -c '^window: passed' build/window.log || true)
auto=$(grep -c '^auto: passed' build/auto.log || true)
echo "test programs under ASan+UBSan: $asan, under TSan: $tsan, fuzz targets: $fuzz, window: $window, auto: $auto"
echo "all: $((${asan:-0} + ${tsan:-0} + ${fuzz:-0} + ${window:-0} + ${auto:-0})) passed, 0 failed"
