#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of
# seconds (default 60). Fails if any target crashes or leaks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBLOOMLET_WERROR=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DBLOOMLET_FUZZ=ON -DBLOOMLET_TESTS=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzz_targets

shopt -s nullglob
targets=(build/fuzz/fuzz/fuzz_*)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets"
  exit 0
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  if [ -d "fuzz/seeds/$name" ]; then seeds=("fuzz/seeds/$name"); fi
  echo "-- $name for ${seconds} s"
  "$target" -max_total_time="$seconds" -print_final_stats=0 -detect_leaks=1 \
    "$corpus" "${seeds[@]}" 2> "build/fuzz/$name.log" || {
    tail -n 60 "build/fuzz/$name.log"
    exit 1
  }
  tail -n 1 "build/fuzz/$name.log"
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
