#!/usr/bin/env bash
# The README's pictures, taken from the real program: build/bin/orbicula runs
# under a virtual X server (Xvfb) with its clock held at a fixed moment
# (faketime), London time, in a fresh directory with the default settings
# (the first-run dialogs and On This Day at start-up off). The main window's
# client area is grabbed to a PNG; with WINDOWS "all" the moon-phases and
# events windows are opened first (F2 and F3, which arrange the three
# windows) and the three client areas are put together as they stand on the
# screen, on gray (a virtual server has no window manager, so no frames);
# with WINDOWS "chart" the daylight chart window is opened (F11) on a wider
# screen, where it stands left of the main window.
#   bash tools/screenshot.sh [OUT.png] [WHEN] [SCALE] [WINDOWS]
# OUT defaults to docs/main-window.png (docs/side-windows.png for "all",
# docs/daylight-window.png for "chart"), WHEN to "1995-03-26 14:05:00",
# SCALE (the desktop scale, 1 for 100%, 2 for 200%) to 1, WINDOWS ("main",
# "all" or "chart") to main.
# Needs Debian's xvfb, faketime, xdotool, x11-apps (xwd) and netpbm.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
windows=${4:-main}
case "$windows" in
  main) default_out=$here/docs/main-window.png ;;
  all) default_out=$here/docs/side-windows.png ;;
  chart) default_out=$here/docs/daylight-window.png ;;
  *) echo "screenshot.sh: WINDOWS is main, all or chart, not $windows" >&2; exit 1 ;;
esac
out=${1:-$default_out}
[ -n "$out" ] || out=$default_out
when=${2:-1995-03-26 14:05:00}
scale=${3:-1}
program=${ORBICULA_BUILD_DIR:-$here/build}/bin/orbicula

for tool in Xvfb xdotool xwd xwdtopnm pnmtopng ppmmake pnmpaste; do
  command -v "$tool" >/dev/null || {
    echo "screenshot.sh: $tool is missing (apt-get install xvfb faketime xdotool x11-apps netpbm)" >&2
    exit 1
  }
done
# The library itself rather than the faketime wrapper: the wrapper keeps a
# semaphore named by its process id in /dev/shm, which a killed wrapper
# leaves behind, and a later wrapper that gets the same id fails to start.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1) || true
[ -n "$libfaketime" ] || {
  echo "screenshot.sh: libfaketime is missing (apt-get install faketime)" >&2
  exit 1
}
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

screen_width=800 screen_height=600
[ "$windows" = chart ] && screen_width=1600 screen_height=900
# The server takes a free display itself and writes its number (-displayfd),
# so that two runs at once cannot pick the same one; ORBICULA_SCREENSHOT_DISPLAY
# asks for a fixed one instead. -noreset: a server resets when its last client
# leaves and refuses a client that connects meanwhile.
display=${ORBICULA_SCREENSHOT_DISPLAY:-}
Xvfb ${display:+":$display"} -displayfd 3 -noreset -screen 0 "$((screen_width * scale))x$((screen_height * scale))x24" \
  -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "screenshot.sh: Xvfb did not start" >&2; exit 1; }
display=$(head -n 1 "$work/display")
export DISPLAY=":$display"

mkdir -m 700 "$work/runtime"
(
  cd "$work"
  # Qt's timers run on the real monotonic clock; only the calendar clock is
  # held. File times stay real (NO_FAKE_STAT): with faked ones fontconfig
  # takes every font cache for stale, and run as root it rewrites the
  # system's, so that the next ordinary start scans every font again.
  # Without a session bus libdbus would fork to start one, and in a
  # sanitized build that child can hang on a lock held at the fork: a bus
  # that is not there fails at once.
  exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QT_SCALE_FACTOR="$scale" \
    TZ=Europe/London LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-bus}" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 LD_PRELOAD="$libfaketime" FAKETIME="@$when" "$program"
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
if [ "$windows" = main ]; then
  xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmtopng >"$out.tmp"
  mv "$out.tmp" "$out"
  echo "$out"
  exit 0
fi

# The side windows, opened with their keys as a user would.
side_window() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
if [ "$windows" = chart ]; then
  xdotool key F11
  chart=$(side_window '^Daylight: ') || true
  shown=("$window" "$chart")
  [ -n "$chart" ] || { echo "screenshot.sh: the chart window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }
else
  xdotool key F2
  moon=$(side_window '^Moon Phases: ') || true
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key F3
  events=$(side_window '^Events \(') || true
  if [ -z "$moon" ] || [ -z "$events" ]; then
    echo "screenshot.sh: the side windows did not appear" >&2
    cat "$work/program.log" >&2
    exit 1
  fi
  shown=("$window" "$moon" "$events")
fi
sleep 1

# Each window's client area and where it stands; the picture spans them all
# with a margin of 8 pixels (at the scale).
declare -A left top width height
for w in "${shown[@]}"; do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  left[$w]=$X top[$w]=$Y width[$w]=$WIDTH height[$w]=$HEIGHT
done
margin=$((8 * scale))
x0=1000000 y0=1000000 x1=0 y1=0
for w in "${shown[@]}"; do
  ((left[$w] < x0)) && x0=${left[$w]}
  ((top[$w] < y0)) && y0=${top[$w]}
  ((left[$w] + width[$w] > x1)) && x1=$((left[$w] + width[$w]))
  ((top[$w] + height[$w] > y1)) && y1=$((top[$w] + height[$w]))
done
ppmmake '#808080' $((x1 - x0 + 2 * margin)) $((y1 - y0 + 2 * margin)) >"$work/all.ppm"
for w in "${shown[@]}"; do
  xwd -silent -id "$w" | xwdtopnm 2>/dev/null >"$work/one.ppm"
  pnmpaste "$work/one.ppm" $((left[$w] - x0 + margin)) $((top[$w] - y0 + margin)) "$work/all.ppm" >"$work/next.ppm"
  mv "$work/next.ppm" "$work/all.ppm"
done
pnmtopng "$work/all.ppm" >"$out.tmp"
mv "$out.tmp" "$out"
echo "$out"
