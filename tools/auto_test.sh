#!/usr/bin/env bash
# The main job's --auto under Xvfb: both partners' windows log in by
# themselves and reach their garden.
#   auto_test.sh BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
name=auto screen=1920x1080 first=141 last=190
source "$root/tools/xvfb_display.sh"
mkdir -p "$work/shots"
status=0
ASAN_OPTIONS=detect_leaks=0 BLOOMLET_DEMO_VAR="$work/var" \
  BLOOMLET_DEMO_SCREENSHOTS="$work/shots" \
  BLOOMLET_DEMO_WINDOW_FLAGS="--mute --quit-in-garden --quit-after 120" \
  timeout 180 bash "$root/tools/demo.sh" "$build" --auto > "$work/demo.log" 2>&1 || status=$?
loaded=$(grep -c '^garden loaded$' "$work/demo.log" || true)
if [ "$status" -ne 0 ] || [ "$loaded" -ne 2 ] || [ ! -s "$work/shots/romeo.png" ] ||
  [ ! -s "$work/shots/juliet.png" ]; then
  cat "$work/demo.log"
  echo "auto: FAILED (exit $status, gardens loaded: $loaded of 2)"
  exit 1
fi
if [ -n "${BLOOMLET_AUTO_SHOTS:-}" ]; then cp "$work/shots/"*.png "$BLOOMLET_AUTO_SHOTS/"; fi
echo "auto: passed"
