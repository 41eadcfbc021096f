#!/bin/sh
# The platform choice on a Wayland desktop, with a headless Wayland
# compositor (weston) and an X server for XWayland's place (Xvfb):
#   Wayland and an X display: the X11 platform, windows placed by the program;
#   Wayland alone: the Wayland platform, windows placed by the desktop;
#   the user's QT_QPA_PLATFORM stands.
# And the program itself runs on Wayland alone.
# usage: wayland_test.sh PLATFORM_PROBE PROGRAM
set -eu
probe=$(readlink -f "$1")
program=$(readlink -f "$2")
tmp=$(mktemp -d)
weston_pid=
xvfb_pid=
program_pid=
finish() {
  for pid in $program_pid $weston_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap finish EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

mkdir -m 700 "$tmp/runtime"
export XDG_RUNTIME_DIR="$tmp/runtime"
# A session bus that is not there: without one libdbus forks to start one,
# and in a sanitized build the child can hang on a lock held at the fork.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$tmp/no-bus}"
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 --no-config >"$tmp/weston.log" 2>&1 &
weston_pid=$!
# The X server takes a free display itself and writes its number, so that
# two runs at once cannot pick the same one; it does not reset when its last
# client leaves (-noreset), which would refuse the next one.
Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -S "$tmp/runtime/wayland-test" ] && [ -s "$tmp/display" ] && break
  sleep 0.05
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; echo "FAIL: no X server"; exit 1; }
display=$(head -n 1 "$tmp/display")
[ -S "$tmp/runtime/wayland-test" ] || { cat "$tmp/weston.log"; echo "FAIL: no Wayland compositor"; exit 1; }

check() {
  want=$1
  shift
  got=$(env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$@" "$probe" 2>"$tmp/probe.err") ||
    got="failed: $(cat "$tmp/probe.err")"
  [ "$got" = "$want" ] || fail "$* gave '$got', expected '$want'"
}
check "xcb 1" WAYLAND_DISPLAY=wayland-test DISPLAY=":$display" XDG_SESSION_TYPE=wayland
check "wayland 0" WAYLAND_DISPLAY=wayland-test XDG_SESSION_TYPE=wayland
check "wayland 0" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-test DISPLAY=":$display"
check "xcb 1" DISPLAY=":$display"

# The program on Wayland alone: it comes up and stays up.
mkdir "$tmp/work"
(cd "$tmp/work" && exec env -u QT_QPA_PLATFORM -u DISPLAY WAYLAND_DISPLAY=wayland-test HOME="$tmp/work" \
  "$program") >"$tmp/program.log" 2>&1 &
program_pid=$!
for _ in $(seq 50); do
  [ -f "$tmp/work/orbicula.ini" ] && grep -q libqwayland "/proc/$program_pid/maps" 2>/dev/null && break
  sleep 0.1
done
sleep 1
if kill -0 "$program_pid" 2>/dev/null; then
  grep -q libqwayland "/proc/$program_pid/maps" || fail "the program is not on the Wayland platform"
else
  fail "the program ended on Wayland: $(cat "$tmp/program.log")"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "platforms: all checks passed"
