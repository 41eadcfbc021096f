#!/bin/sh
# Runs a command on a private X server (Xvfb, a free display chosen by the
# server itself), under a window manager (openbox) with --wm, with the Qt
# platform set to xcb and a private runtime directory; its exit code is the
# command's.
# usage: x_session.sh [--wm] COMMAND [ARGS...]
set -eu
wm=0
if [ "${1:-}" = --wm ]; then
  wm=1
  shift
fi
tmp=$(mktemp -d)
xvfb_pid=
wm_pid=
finish() {
  for pid in $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap finish EXIT

# -displayfd: the server takes a free display and writes its number, so that
# parallel sessions do not race for one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$tmp/display" ] && break
  sleep 0.05
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; echo "x_session.sh: no X server" >&2; exit 1; }
DISPLAY=":$(cat "$tmp/display")"
export DISPLAY

if [ "$wm" = 1 ]; then
  openbox --sm-disable >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  # The manager is ready once it has named itself on the root window. On a
  # busy machine that can take seconds; a session without it fails here
  # rather than in a test that needs it.
  ready=0
  for _ in $(seq 600); do
    case "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" in
      *'window id'*) ready=1; break ;;
    esac
    sleep 0.05
  done
  [ "$ready" = 1 ] || { cat "$tmp/wm.log" >&2; echo "x_session.sh: the window manager did not start" >&2; exit 1; }
fi

mkdir -m 700 "$tmp/runtime"
set +e
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" "$@"
rc=$?
set -e
exit $rc
