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
# parallel sessions do not race for one. -noreset: a server resets whenever
# its last client leaves, and refuses a client that connects meanwhile (the
# window manager after the probe below, a program after a test's xdotool).
# A session counts as started only once a client got through, and is
# started afresh otherwise.
start_x() {
  : >"$tmp/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  [ -s "$tmp/display" ] || return 1
  DISPLAY=":$(cat "$tmp/display")"
  export DISPLAY
  for _ in $(seq 100); do
    xprop -root >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The manager is ready once it has named itself on the root window. On a
# busy machine that can take seconds.
start_wm() {
  openbox --sm-disable >"$tmp/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 600); do
    case "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" in
      *'window id'*) return 0 ;;
    esac
    kill -0 "$wm_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

stop_session() {
  for pid in $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null || true; done
  wm_pid=
  xvfb_pid=
}

# A session that cannot be had after three tries fails here rather than in a
# test that needs it.
started=0
for _ in 1 2 3; do
  if start_x && { [ "$wm" = 0 ] || start_wm; }; then
    started=1
    break
  fi
  stop_session
done
if [ "$started" = 0 ]; then
  cat "$tmp/xvfb.log" "$tmp/wm.log" 2>/dev/null >&2
  echo "x_session.sh: no X session (server or window manager) after three tries" >&2
  exit 1
fi

mkdir -m 700 "$tmp/runtime"
# Without a session bus libdbus forks to start one for the first
# connection (the screen-reader bridge's), and in a sanitized build the
# child can hang on a lock another thread held at the fork. A bus that is
# not there fails at once instead.
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$tmp/no-bus}"
set +e
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" "$@"
rc=$?
set -e
exit $rc
