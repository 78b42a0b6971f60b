#!/usr/bin/env bash
# The real window under Xvfb: starts bloomlet on a free display, lets it take
# a screenshot of its window, and checks that it shows the login screen.
#   window_test.sh BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
if ! command -v Xvfb >/dev/null; then
  echo "window: skipped (Xvfb is not installed)"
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
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "window: FAILED (no free display number)"; exit 1; }
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { cat "$work/xvfb.log"; echo "window: FAILED (Xvfb did not start)"; exit 1; }
export DISPLAY=":$display"
ASAN_OPTIONS=detect_leaks=0 timeout 60 "$build/apps/bloomlet/bloomlet" --data-dir "$work/data" \
  --mute --size 1280x720 --title "Bloomlet window test" --screenshot "$work/shot.png" \
  --screenshot-after 1.5 --quit-after 2 > "$work/out.log" 2>&1 &
app=$!
seen=no
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Bloomlet window test"'; then seen=yes; break; fi
  sleep 0.1
done
wait "$app" || { cat "$work/out.log"; echo "window: FAILED (bloomlet did not run)"; exit 1; }
[ "$seen" = yes ] || { echo "window: FAILED (no window on the display)"; exit 1; }
python3 "$root/tools/png_probe.py" "$work/shot.png" login || { echo "window: FAILED"; exit 1; }
echo "window: passed"
