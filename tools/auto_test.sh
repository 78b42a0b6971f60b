#!/usr/bin/env bash
# The main job's --auto under Xvfb: both partners' windows log in by
# themselves and reach their garden.
#   auto_test.sh BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
if ! command -v Xvfb >/dev/null; then
  echo "auto: skipped (Xvfb is not installed)"
  exit 0
fi
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
display=
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "auto: FAILED (no free display number)"; exit 1; }
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { cat "$work/xvfb.log"; echo "auto: FAILED (Xvfb did not start)"; exit 1; }
mkdir -p "$work/shots"
status=0
DISPLAY=":$display" ASAN_OPTIONS=detect_leaks=0 BLOOMLET_DEMO_VAR="$work/var" \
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
