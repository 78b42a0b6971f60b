#!/usr/bin/env bash
# The main job: builds the release binaries and runs the demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBLOOMLET_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec bash tools/demo.sh build/release "$@"
