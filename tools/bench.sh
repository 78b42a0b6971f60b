#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all (or those named).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOOMLET_BENCH=ON \
  -DBLOOMLET_TESTS=OFF >/dev/null
cmake --build build/bench -j "$(nproc)"
shopt -s nullglob
for bench in build/bench/bench/bench_*; do
  name=$(basename "$bench")
  if (($#)) && [[ ! " $* " =~ " $name " ]]; then continue; fi
  echo "== $name"
  "$bench" --benchmark_counters_tabular=true
done
