#!/usr/bin/env bash
# The README's picture of the main window, taken from the real program:
# build/bin/orbicula runs under a virtual X server (Xvfb) with its clock held
# at a fixed moment (faketime), London time, in a fresh directory with the
# default settings (the first-run dialogs and On This Day at start-up off),
# and the main window's client area is grabbed to a PNG.
#   bash tools/screenshot.sh [OUT.png] [WHEN] [SCALE]
# OUT defaults to docs/main-window.png, WHEN to "1995-03-26 14:05:00", SCALE
# (the desktop scale, 1 for 100%, 2 for 200%) to 1.
# Needs Debian's xvfb, faketime, xdotool, x11-apps (xwd) and netpbm.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/docs/main-window.png}
when=${2:-1995-03-26 14:05:00}
scale=${3:-1}
program=${ORBICULA_BUILD_DIR:-$here/build}/bin/orbicula

for tool in Xvfb faketime xdotool xwd xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null || {
    echo "screenshot.sh: $tool is missing (apt-get install xvfb faketime xdotool x11-apps netpbm)" >&2
    exit 1
  }
done
[ -x "$program" ] || { echo "screenshot.sh: build $program first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# orbicula.ini as a first run writes it (London, every band shown), except
# line 21: no On This Day at start-up.
lines=(+ 0 0 . 0  0 1 0 1 1 0 1 1 1 1 1 1 0 1  0 0  310 5190 0  -2 -2 -2 -2 -2 -2 -2 -2 -2 -2)
printf '%s\r\n' "${lines[@]}" >"$work/orbicula.ini"

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "$((800 * scale))x$((600 * scale))x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.05
done
export DISPLAY=":$display"

mkdir -m 700 "$work/runtime"
(
  cd "$work"
  # Qt's timers run on the real monotonic clock; only the calendar clock is
  # held.
  exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" \
    TZ=Europe/London LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@$when" "$program"
) >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orbicula$' | head -n 1) || true
if [ -z "$window" ]; then
  echo "screenshot.sh: the main window did not appear" >&2
  cat "$work/program.log" >&2
  exit 1
fi
# The first paint and the clock's first tick.
sleep 2
mkdir -p "$(dirname "$out")"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$out.tmp"
mv "$out.tmp" "$out"
echo "$out"
