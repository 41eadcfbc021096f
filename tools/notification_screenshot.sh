#!/usr/bin/env bash
# The README's picture of a notification: build/bin/orbicula with the
# notifications chosen, its clock held at WHEN (London time) under a
# virtual X server, on a private session bus served by a real notification
# daemon (Debian's dunst). The screen's top right corner, where dunst shows
# its notifications, is saved as a PNG.
#   bash tools/notification_screenshot.sh [OUT.png] [WHEN]
# OUT defaults to docs/notification.png, WHEN to "1995-03-26 14:05:00".
# Needs Debian's xvfb, faketime, dbus-daemon, dunst, x11-apps (xwd) and netpbm.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${1:-$here/docs/notification.png}
when=${2:-1995-03-26 14:05:00}
program=${ORBICULA_BUILD_DIR:-$here/build}/bin/orbicula

for tool in Xvfb faketime dbus-daemon dunst xwd xwdtopnm pnmcut pnmtopng; do
  command -v "$tool" >/dev/null || {
    echo "notification_screenshot.sh: $tool is missing (apt-get install xvfb faketime dbus-daemon dunst x11-apps netpbm)" >&2
    exit 1
  }
done
[ -x "$program" ] || { echo "notification_screenshot.sh: build $program first" >&2; exit 1; }

work=$(mktemp -d)
pids=()
finish() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# orbicula.ini as a first run writes it (London), without On This Day at
# start-up, with the notifications on (line 36).
lines=(+ 0 0 . 0  0 1 0 1 1 0 1 1 1 1 1 1 0 1  0 0  310 5190 0  -2 -2 -2 -2 -2 -2 -2 -2 -2 -2  0 1)
printf '%s\r\n' "${lines[@]}" >"$work/orbicula.ini"

# The server takes a free display itself and writes its number, so that two
# runs at once cannot pick the same one; it does not reset when its last
# client leaves (-noreset), which would refuse the next one.
Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "notification_screenshot.sh: Xvfb did not start" >&2; exit 1; }
display=$(head -n 1 "$work/display")
export DISPLAY=":$display"

# A session bus of its own; dunst, started below, answers on it.
dbus-daemon --session --address="unix:path=$work/bus" --nofork --print-address=1 >"$work/address" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/address" ] && break
  sleep 0.05
done
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")

mkdir -p "$work/config/dunst"
cat >"$work/config/dunst/dunstrc" <<'RC'
[global]
    width = 360
    origin = top-right
    offset = 10x10
    font = Liberation Sans 11
    frame_width = 1
    frame_color = "#404040"
    padding = 10
    horizontal_padding = 10
    icon_position = left
    min_icon_size = 64
    max_icon_size = 64
    format = "<b>%a</b>\n%s"
    show_indicators = no
[urgency_normal]
    background = "#ffffc0"
    foreground = "#000000"
    timeout = 0
RC
XDG_CONFIG_HOME="$work/config" dunst >"$work/dunst.log" 2>&1 &
pids+=($!)
sleep 1

mkdir -m 700 "$work/runtime"
(
  cd "$work"
  exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TZ=Europe/London LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/runtime" \
    HOME="$work" NO_FAKE_STAT=1 FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@$when" "$program"
) >"$work/program.log" 2>&1 &
pids+=($!)
# The first tick sends the day's notice; dunst draws it.
sleep 4
mkdir -p "$(dirname "$out")"
# dunst's window with a margin of 10 pixels.
xwd -silent -root | xwdtopnm 2>/dev/null | pnmcut -left 402 -top 0 -width 398 -height 106 | pnmtopng >"$out.tmp"
mv "$out.tmp" "$out"
echo "$out"
