#!/usr/bin/env bash
# Runs the demo from a build folder.
set -euo pipefail
build=${1:?build folder}
shift
if [ -x "$build/apps/bloomlet-demo" ]; then
  exec "$build/apps/bloomlet-demo" "$@"
fi
echo "nothing to run yet"
