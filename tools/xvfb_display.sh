# Sourced by the window scripts: starts Xvfb on a free display with a screen
# of $screen (WIDTHxHEIGHT), exports DISPLAY and a $work folder, and stops it
# all on exit. $name prefixes the failure lines; $first and $last bound the
# display numbers tried.
if ! command -v Xvfb >/dev/null; then
  echo "$name: skipped (Xvfb is not installed)"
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
for n in $(seq "$first" "$last"); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "$name: FAILED (no free display number)"; exit 1; }
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { cat "$work/xvfb.log"; echo "$name: FAILED (Xvfb did not start)"; exit 1; }
export DISPLAY=":$display"
