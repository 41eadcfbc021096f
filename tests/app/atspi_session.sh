#!/usr/bin/env bash
# Runs a command the way a screen reader's desktop runs it: on a virtual X
# server of its own, with a private session bus (on which the accessibility
# bus starts when the program asks for it) and a private runtime folder.
# Every process started here is ended by its id afterwards.
#   bash atspi_session.sh COMMAND [ARGS...]
set -uo pipefail

for tool in Xvfb dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "atspi_session.sh: $tool is missing (xvfb, dbus-daemon, at-spi2-core)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
bus_pid=
finish() {
  if [ -n "$bus_pid" ]; then
    # The accessibility bus's launcher, which the session bus started,
    # takes its own bus and registry down with it.
    launcher=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus 2>/dev/null | awk '/uint32/ {print $2}')
    [ -n "$launcher" ] && kill "$launcher" 2>/dev/null
    kill "$bus_pid" 2>/dev/null
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# The server picks a free display and writes its number; it does not reset
# when its last client leaves (-noreset), which would refuse the next one.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "atspi_session.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --nopidfile --print-address=4 --print-pid=5 4>"$work/address" 5>"$work/pid" || exit 1
bus_pid=$(head -n1 "$work/pid")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
# Qt's bridge asks the session whether a reader is running; here one is.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

"$@"
rc=$?
exit $rc
