#!/usr/bin/env python3
"""The day's notifications end to end: the real program under a virtual X
server (Xvfb) with its clock held (faketime), a private session bus
(dbus-daemon, started here and ended by its id) and a notification service
of the tests' own (tests/notification_server) that records each Notify call
and sends ActionInvoked when told.
  - started minimized by the launcher (as a start at login) on 26 March
    1995, it sends "British Summer Time Begins (1:00 am)" once, with the
    program's icon; ActionInvoked on it brings the main window forward;
  - started again the same day it sends nothing;
  - on 31 March 1995 nothing comes before 3:09 am, and "New Moon 3:09 am"
    once when the clock passes it, with the moon's picture;
  - without a session bus (none named, outside the sanitizer build, or a dead address) it sends nothing,
    shows no message box and paints its window.
usage: notify_check.py BUILD_DIR"""
import glob
import os
import queue
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

TOOLS = ["Xvfb", "xdotool", "xwd", "xwdtopnm", "dbus-daemon"]

BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# orbicula.ini as a first run writes it (London, every band shown), without
# On This Day at start-up, with today's summer-time law off (35) and the
# notifications on (36).
SETTINGS = ["+", "0", "0", ".", "0", "0", "1", "0", "1", "1", "0", "1", "1", "1", "1", "1", "1", "0", "1",
            "0", "0", "310", "5190", "0"] + ["-2"] * 10 + ["0", "1"]

failures = []


def fail(message):
    print("FAIL: " + message, flush=True)
    failures.append(message)


class Notifications:
    """The test service's output, read as it comes."""

    def __init__(self, server):
        self.server = server
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.server.stdout:
            self.lines.put(line.rstrip("\n"))

    def wait_ready(self):
        line = self.lines.get(timeout=10)
        if line != "ready":
            raise RuntimeError(f"the notification server said {line!r}")

    def collect(self, seconds):
        """The Notify calls that arrive within `seconds`, as field lists."""
        calls, end = [], time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return calls
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return calls
            if line.startswith("notify "):
                calls.append(line[len("notify "):].split("\t"))

    def first(self, seconds):
        """The first Notify call within `seconds`, or None."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                line = self.lines.get(timeout=end - time.monotonic())
            except queue.Empty:
                break
            if line.startswith("notify "):
                return line[len("notify "):].split("\t")
        return None

    def invoke(self, ident, action):
        self.server.stdin.write(f"invoke {ident} {action}\n")
        self.server.stdin.flush()


def start_xvfb():
    """A virtual X server on a display it picks itself (-displayfd), so that
    two runs at once cannot pick the same one, and that does not reset when
    its last client leaves (-noreset): a reset refuses a client that
    connects meanwhile, as the program after a probe of xdotool's. The
    server and its number."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    try:
        end = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
    finally:
        os.close(read_end)
    if not number.strip().isdigit():
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError("Xvfb gave no display")
    return xvfb, int(number)


def sanitized(build):
    """Whether BUILD_DIR is the sanitizer build."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            return any(line.strip() == "ORBICULA_SANITIZE:BOOL=ON" for line in f)
    except OSError:
        return False


def stop(process):
    if process and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def windows_of(env, name=".", seconds=30):
    """The visible windows on the test's display (only the program's are
    there) whose name matches `name`, waiting up to `seconds` for one (a
    sanitized build's start on a busy machine can take several)."""
    end = time.monotonic() + seconds
    while True:
        args = ["xdotool", "search", "--onlyvisible", "--name", name]
        found = subprocess.run(args, env=env, capture_output=True, text=True).stdout.split()
        if found or time.monotonic() >= end:
            return found
        time.sleep(0.2)


def pixel(window, env, x, y):
    xwd = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True, check=True).stdout
    ppm = subprocess.run(["xwdtopnm"], input=xwd, capture_output=True, check=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    width = int(fields[1])
    data = ppm[pos + 1:]
    at = 3 * (y * width + x)
    return tuple(data[at:at + 3])


def main():
    build = os.path.abspath(sys.argv[1])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("notify_check: missing " + " ".join(missing) + " (scripts/bootstrap installs them)")
        return 1
    # libfaketime itself rather than the faketime wrapper, which would stand
    # between the test and the program's process.
    faketime = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    if not faketime:
        print("notify_check: libfaketime is missing (scripts/bootstrap installs faketime)")
        return 1
    program = os.path.join(build, "bin", "orbicula")
    launcher = os.path.join(build, "bin", "orbicula-desktop")
    server_program = os.path.join(build, "tests", "notification_server")

    work = tempfile.mkdtemp(prefix="orbicula-notify-")
    started = []
    try:
        xvfb, display = start_xvfb()
        started.append(xvfb)

        socket = os.path.join(work, "bus")
        with open(os.path.join(work, "bus.conf"), "w") as f:
            f.write(BUS_CONFIG.format(socket=socket))
        bus = subprocess.Popen(["dbus-daemon", "--config-file=" + os.path.join(work, "bus.conf"), "--nofork",
                                "--print-address=1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
        started.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon gave no address")

        home = os.path.join(work, "home")
        folder = os.path.join(home, "Documents", "Orbicula")
        os.makedirs(folder)
        with open(os.path.join(folder, "orbicula.ini"), "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in SETTINGS))
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        base_env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                                 "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR")}
        base_env.update(DISPLAY=f":{display}", HOME=home, TZ="Europe/London", LANG="C.UTF-8",
                        XDG_RUNTIME_DIR=runtime, NO_FAKE_STAT="1", FAKETIME_DONT_FAKE_MONOTONIC="1")
        env = dict(base_env, DBUS_SESSION_BUS_ADDRESS=address)

        server = subprocess.Popen([server_program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                  env=env)
        started.append(server)
        notes = Notifications(server)
        notes.wait_ready()

        def run(when, command, environment):
            timed = dict(environment, LD_PRELOAD=faketime[0], FAKETIME="@" + when)
            log = open(os.path.join(work, f"program-{len(started)}.log"), "w")
            process = subprocess.Popen(command, cwd=folder, env=timed, stdout=log, stderr=subprocess.STDOUT)
            log.close()
            process.log_path = log.name
            started.append(process)
            return process

        def state_of(process):
            """Whether the program still runs, and the end of what it wrote,
            for a failure's message."""
            with open(process.log_path, errors="replace") as f:
                output = f.read()[-600:]
            ended = process.poll()
            return ("it still runs" if ended is None else f"it ended with {ended}") + \
                (f"; it wrote: {output}" if output else "")

        # 1. A start at login on 26 March 1995: the day's event once.
        orbicula = run("1995-03-26 14:05:00", [launcher, "--minimized"], env)
        call = notes.first(20)
        if call is None:
            fail("no notification on 26 March 1995")
        else:
            ident, app, icon, summary, body, actions, hints, image = call
            if summary != "British Summer Time Begins (1:00 am)":
                fail(f"26 March 1995 sent {summary!r}")
            if (app, icon, body) != ("Orbicula", "orbicula", ""):
                fail(f"the notification came as {app!r}, {icon!r}, {body!r}")
            if "default" not in actions.split(","):
                fail(f"no default action: {actions!r}")
            if image != "64x64" or "desktop-entry" not in hints.split(","):
                fail(f"the program's icon came as {image!r}, hints {hints!r}")
            if not windows_of(env):
                fail("the program shows no window: " + state_of(orbicula))
            if windows_of(env, "^Orbicula$", seconds=0):
                fail("the start at login did not start minimized")
            notes.invoke(ident, "default")
            if not windows_of(env, "^Orbicula$"):
                fail("ActionInvoked did not bring the main window forward: " + state_of(orbicula))
        more = notes.collect(3)
        if more:
            fail(f"26 March 1995 sent again: {more}")
        stop(orbicula)

        # 2. Started again the same day: nothing.
        orbicula = run("1995-03-26 18:00:00", [program], env)
        if not windows_of(env, "^Orbicula$"):
            fail("the restart shows no main window: " + state_of(orbicula))
        again = notes.collect(5)
        if again:
            fail(f"a restart on the same day sent {again}")
        stop(orbicula)

        # 3. The new moon of 31 March 1995 at 3:09 am, when the clock gets there.
        orbicula = run("1995-03-31 03:08:50", [program], env)
        early = notes.collect(4)
        if early:
            fail(f"before 3:09 am on 31 March 1995: {early}")
        calls = notes.collect(20)
        summaries = [c[3] for c in calls]
        if summaries != ["New Moon 3:09 am"]:
            fail(f"31 March 1995 around 3:09 am sent {summaries}")
        elif calls[0][7] != "57x57":
            fail(f"the moon's picture came as {calls[0][7]!r}")
        stop(orbicula)

        # 4. Without a bus: nothing sent, no message box, the window painted.
        # With no bus named libdbus forks to start one; in a sanitized build
        # that child can hang on a lock another thread held at the fork, so
        # there only the dead bus is tried.
        cases = [("a dead bus", dict(base_env, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(work, "none")))]
        if not sanitized(build):
            cases.insert(0, ("no bus", base_env))
        for what, environment in cases:
            orbicula = run("1995-04-16 10:00:00", [program], environment)  # Easter Sunday
            found = windows_of(environment, "^Orbicula$")
            if not found:
                fail(f"{what}: no main window: " + state_of(orbicula))
            else:
                time.sleep(2)  # the first paint and two clock ticks
                if orbicula.poll() is not None:
                    fail(f"{what}: the program ended with {orbicula.returncode}")
                every = windows_of(environment, seconds=0)
                if len(every) != 1:
                    fail(f"{what}: {len(every)} windows (a message box?)")
                if pixel(found[0], environment, 100, 40) != (255, 255, 128):
                    fail(f"{what}: the date band is not painted")
            sent = notes.collect(1)
            if sent:
                fail(f"{what}: the test's service got {sent}")
            stop(orbicula)
        record = os.path.join(home, ".local", "state", "orbicula", "notified")
        with open(record, newline="") as f:
            if f.read() != "1995-03-31\r\nphase 0\r\n":
                fail("the record of the last announced day is not 31 March 1995's")
    finally:
        for process in reversed(started):
            if process is not None and process.poll() is None:
                if process.stdin:
                    try:
                        process.stdin.close()
                    except OSError:
                        pass
                stop(process)
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        return 1
    print("notify_check: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
