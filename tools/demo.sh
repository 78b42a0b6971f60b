#!/usr/bin/env bash
# Starts the stand-in services and lets both partners of the demo couple log in
# with the headless client, one by web login with the second PIN, one by user
# name and password, printing what each client sees.
#   demo.sh BUILD [--serve|--auto|--headless] [--fresh] [--clock-speed N]
# --serve only starts the services, until Ctrl-C. With a display it opens
# romeo's and juliet's windows (--auto logs both in; --headless runs the
# scripted demo anyway), which writes a PNG of each partner's garden under var/.
# The garden runs at real time unless --clock-speed says otherwise; --fresh
# starts the demo couple afresh (the data of earlier runs is removed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
shift
mode=demo
fresh=no
clock_speed=1
while (($#)); do
  case "$1" in
    --serve | --auto | --headless) mode=$1 ;;
    --fresh) fresh=yes ;;
    --clock-speed)
      clock_speed=${2:?--clock-speed needs a number}
      shift
      ;;
    *)
      echo "unknown option $1 (use --serve, --auto, --headless, --fresh, --clock-speed N)" >&2
      exit 2
      ;;
  esac
  shift
done

services="$build/apps/bloomlet-services/bloomlet-services"
cli="$build/apps/bloomlet-cli/bloomlet-cli"
var=${BLOOMLET_DEMO_VAR:-$root/var}
data=${BLOOMLET_DEMO_DATA:-$var/services}
# Extra flags for both windows (tests: --quit-in-garden --quit-after 90 ...).
read -r -a window_flags <<<"${BLOOMLET_DEMO_WINDOW_FLAGS:-}"
# A folder where each window writes a screenshot (PARTNER.png).
shots=${BLOOMLET_DEMO_SCREENSHOTS:-}
work=$(mktemp -d)
services_pid=
cleanup() {
  if [ -n "$services_pid" ]; then
    kill "$services_pid" 2>/dev/null || true
    wait "$services_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$fresh" = yes ]; then
  rm -rf "$data" "$var/romeo" "$var/juliet"
  echo "Starting afresh: the demo couple gets its starting garden (and new passwords)."
fi
if [ -e "$data" ]; then
  echo "The demo's data is kept in $data between runs: the garden goes on growing"
  echo "(and drying out) while you are away. Start afresh with: bash tools/run.sh --fresh"
else
  echo "The demo's data is kept in $data (start afresh with: bash tools/run.sh --fresh)."
fi
if [ "$clock_speed" != 1 ]; then
  echo "The garden clock runs $clock_speed times faster than real time."
fi
mkdir -p -m 0700 "$data"
"$services" --data-dir "$data" --base-port 0 --clock-speed "$clock_speed" > "$work/services.out" &
services_pid=$!
for _ in $(seq 1 600); do
  grep -qx ready "$work/services.out" && break
  kill -0 "$services_pid" 2>/dev/null || { cat "$work/services.out"; exit 1; }
  sleep 0.1
done
grep -qx ready "$work/services.out" || { echo "the services did not start"; exit 1; }
sed -n '/^Demo accounts/,/^ready$/p' "$work/services.out"
config=$(sed -n 's/^Client configuration: //p' "$work/services.out")

if [ "$mode" = "--serve" ]; then
  echo "Services are running (data in $data). Client configuration: $config"
  echo "Try: $cli --config $config    (type 'help')"
  echo "Press Ctrl-C to stop."
  wait "$services_pid"
  exit 0
fi

# Two 16:9 windows side by side, as large as the screen allows.
window_size() {
  local screen sw sh w h
  screen=$(xdpyinfo 2>/dev/null | sed -n 's/^ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p' | head -n 1)
  read -r sw sh <<<"${screen:-1600 900}"
  w=$(((sw - 30) / 2))
  h=$((w * 9 / 16))
  if ((h > sh - 100)); then
    h=$((sh - 100))
    w=$((h * 16 / 9))
  fi
  ((w >= 320)) || { w=320; h=180; }
  echo "$w $h"
}

window="$build/apps/bloomlet/bloomlet"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ] && [ "$mode" != "--headless" ]; then
  echo "Opening romeo's and juliet's windows side by side (close them to stop)."
  read -r width height < <(window_size)
  pids=()
  x=0
  for partner in romeo juliet; do
    login=()
    if [ "$mode" = "--auto" ]; then
      login=(--login "$partner:$(awk -v u=$partner '$1 == u { for (i = 2; i < NF; i++) if ($i == "password") print $(i + 1) }' "$work/services.out")")
    fi
    shot=()
    if [ -n "$shots" ]; then shot=(--screenshot "$shots/$partner.png"); fi
    "$window" --config "$config" --data-dir "$var/$partner" --title "Bloomlet - $partner" \
      --position "$x,40" --size "${width}x$height" "${login[@]}" "${shot[@]}" "${window_flags[@]}" &
    pids+=($!)
    x=$((x + width + 10))
  done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  exit "$status"
fi

account() {  # account USER FIELD: the password or PIN the services printed
  awk -v user="$1" -v field="$2" '$1 == user { for (i = 2; i < NF; i++) if ($i == field) print $(i + 1) }' \
    "$work/services.out"
}

cat > "$work/romeo.txt" <<SCRIPT
login-web romeo $(account romeo password) $(account romeo PIN)
wait-for garden_loaded 60
snapshot
wait 2
screenshot $var/romeo-garden.png
quit
SCRIPT
cat > "$work/juliet.txt" <<SCRIPT
login juliet $(account juliet password)
wait-for garden_loaded 60
snapshot
wait 2
screenshot $var/juliet-garden.png
quit
SCRIPT

echo
echo "Both partners log in at once: romeo by web login and PIN, juliet by password."
"$cli" --render --config "$config" "$work/romeo.txt" > "$work/romeo.out" 2>&1 &
romeo=$!
"$cli" --render --config "$config" "$work/juliet.txt" > "$work/juliet.out" 2>&1 &
juliet=$!
status=0
wait "$romeo" || status=1
wait "$juliet" || status=1

for partner in romeo juliet; do
  echo
  echo "== what $partner's client saw (one JSON event a line)"
  grep -E '"event":"(message_box|garden_connect|garden_loaded|garden_receive|done|log)"' \
    "$work/$partner.out" | cut -c1-300 | sed "s/^/[$partner] /" || true
  echo "[$partner] snapshot:"
  grep '"event":"snapshot"' "$work/$partner.out" | cut -c1-2000 | sed "s/^/[$partner]   /" || true
done
echo
if [ "$status" -eq 0 ]; then
  echo "Each partner's garden as drawn: $var/romeo-garden.png $var/juliet-garden.png"
  echo "Both gardens loaded. Run 'bash tools/run.sh --serve' to keep the services up and play."
else
  echo "A partner's client did not finish its script; see the lines above."
fi
exit "$status"
