#!/usr/bin/env bash
# The real window under Xvfb: starts bloomlet on a free display, lets it take
# a screenshot of its window, and checks that it shows the login screen.
#   window_test.sh BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
name=window screen=1280x800 first=90 last=140
source "$root/tools/xvfb_display.sh"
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
