#!/usr/bin/env bash
# Starts the stand-in services and lets both partners of the demo couple log in
# with the headless client, one by web login with the second PIN, one by user
# name and password, printing what each client sees.
#   demo.sh BUILD            the scripted demo
#   demo.sh BUILD --serve    only the services, until Ctrl-C
# With a display it opens romeo's and juliet's windows instead (--auto logs
# both in; --headless runs the scripted demo anyway). The scripted demo writes
# a PNG of each partner's garden under var/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
shift
mode=${1:-demo}

services="$build/apps/bloomlet-services/bloomlet-services"
cli="$build/apps/bloomlet-cli/bloomlet-cli"
data=${BLOOMLET_DEMO_DATA:-$root/var/services}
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

mkdir -p -m 0700 "$data"
"$services" --data-dir "$data" --base-port 0 --clock-speed 60 > "$work/services.out" &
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

window="$build/apps/bloomlet/bloomlet"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ] && [ "$mode" != "--headless" ]; then
  echo "Opening romeo's and juliet's windows side by side (close them to stop)."
  pids=()
  x=0
  for partner in romeo juliet; do
    login=()
    if [ "$mode" = "--auto" ]; then
      login=(--login "$partner:$(awk -v u=$partner '$1 == u { for (i = 2; i < NF; i++) if ($i == "password") print $(i + 1) }' "$work/services.out")")
    fi
    "$window" --config "$config" --data-dir "$root/var/$partner" --title "Bloomlet - $partner" \
      --position "$x,60" --size 800x450 "${login[@]}" &
    pids+=($!)
    x=$((x + 820))
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
  exit 0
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
screenshot $root/var/romeo-garden.png
quit
SCRIPT
cat > "$work/juliet.txt" <<SCRIPT
login juliet $(account juliet password)
wait-for garden_loaded 60
snapshot
wait 2
screenshot $root/var/juliet-garden.png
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
  echo "Each partner's garden as drawn: $root/var/romeo-garden.png $root/var/juliet-garden.png"
  echo "Both gardens loaded. Run 'bash tools/run.sh --serve' to keep the services up and play."
else
  echo "A partner's client did not finish its script; see the lines above."
fi
exit "$status"
