#!/usr/bin/env python3
"""tools/screenshot.sh end to end: the real program on an X display (Xvfb,
the xcb platform) at desktop scales 1 and 2. The main window's picture is
285 x 240, and at twice the scale 570 x 480 with every pixel of the program's
own drawing a sharp 2 x 2 block of the same colour (the scroll bars are the
style's own drawing at the larger size and are left out). With the side
windows, the three client areas stand where F2 and F3 arranged them on an
800 x 600 screen. The held clock leaves the font caches' file times alone.
usage: screenshot_check.py REPOSITORY BUILD_DIR"""
import os
import subprocess
import sys
import tempfile

# The scroll bars in client coordinates (left, top, right, bottom), with a
# pixel of margin.
SCROLL_BARS = [(268, 48, 286, 188), (-1, 204, 286, 223)]


def read_png(path):
    ppm = subprocess.run(["pngtopnm", path], check=True, capture_output=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while ppm[pos:pos + 1].isspace():
            pos += 1
        if ppm[pos:pos + 1] == b"#":
            pos = ppm.index(b"\n", pos)
            continue
        end = pos
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    width, height = int(fields[1]), int(fields[2])
    data = ppm[pos + 1:]
    return width, height, lambda x, y: data[3 * (y * width + x):3 * (y * width + x) + 3]


def check_side_windows(repo, env):
    """The picture with both side windows: the main window at (126, 104),
    the moon-phases window 265 pixels below it, the events window 291 to
    the right, each client area pasted at its place with a margin of 8."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "all.png")
        subprocess.run(["bash", os.path.join(repo, "tools", "screenshot.sh"), out, "1995-03-26 14:05:00", "1",
                        "all"], check=True, env=env, stdout=subprocess.DEVNULL)
        width, height, at = read_png(out)
    failures = []
    if (width, height) != (16 + 291 + 258, 16 + 265 + 109):
        return [f"the picture with the side windows is {width} x {height}"]
    expected = [
        ((8 + 100, 8 + 40), (255, 255, 128), "the main window's date band"),
        ((8 + 3, 8 + 265 + 10), (0, 0, 0), "the moon-phases window's black"),
        ((8 + 200, 8 + 265 + 21), (255, 255, 255), "the moon-phases window's first line"),
        ((8 + 291 + 250, 8 + 2), (255, 255, 255), "the events window's white"),
        ((8 + 289, 8 + 2), (128, 128, 128), "the gray between the windows"),
    ]
    for (x, y), colour, what in expected:
        if at(x, y) != bytes(colour):
            failures.append(f"{what} at ({x}, {y}) is {tuple(at(x, y))}")
    return failures


def font_cache_times():
    """The modification times of the font caches fontconfig writes to (the
    system's, which it writes when run as root, and the user's)."""
    home_cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    times = {}
    for folder in ("/var/cache/fontconfig", os.path.join(home_cache, "fontconfig")):
        if os.path.isdir(folder):
            for name in os.listdir(folder):
                path = os.path.join(folder, name)
                times[path] = os.stat(path).st_mtime_ns
    return times


def main():
    repo, build = sys.argv[1], sys.argv[2]
    env = dict(os.environ, ORBICULA_BUILD_DIR=build)
    # A cache that is stale for a reason of its own is renewed here, before
    # the times are taken.
    subprocess.run(["fc-list"], check=True, stdout=subprocess.DEVNULL)
    caches_before = font_cache_times()
    with tempfile.TemporaryDirectory() as tmp:
        shots = {}
        for scale in (1, 2):
            out = os.path.join(tmp, f"x{scale}.png")
            subprocess.run(["bash", os.path.join(repo, "tools", "screenshot.sh"), out, "1995-03-26 14:05:00",
                            str(scale)], check=True, env=env, stdout=subprocess.DEVNULL)
            shots[scale] = read_png(out)
    w1, h1, at1 = shots[1]
    w2, h2, at2 = shots[2]
    failures = []
    if (w1, h1) != (285, 240):
        failures.append(f"the picture at scale 1 is {w1} x {h1}")
    if (w2, h2) != (570, 480):
        failures.append(f"the picture at scale 2 is {w2} x {h2}")
    if not failures:
        # The date band's background: the panel is drawn, not an empty window.
        if at1(100, 40) != bytes((255, 255, 128)):
            failures.append(f"the date band at (100, 40) is {tuple(at1(100, 40))}")
        blurred = 0
        for y in range(h1):
            for x in range(w1):
                if any(l <= x <= r and t <= y <= b for l, t, r, b in SCROLL_BARS):
                    continue
                want = at1(x, y)
                if any(at2(2 * x + dx, 2 * y + dy) != want for dx in (0, 1) for dy in (0, 1)):
                    if blurred < 5:
                        failures.append(f"({x}, {y}) is not a 2 x 2 block of {tuple(want)}")
                    blurred += 1
        if blurred:
            failures.append(f"{blurred} pixels differ")
    failures += check_side_windows(repo, env)
    # The held clock must not reach file times: with faked ones fontconfig
    # takes every cache for stale and rewrites it, and the next ordinary
    # start of any program scans every font again.
    caches_after = font_cache_times()
    rewritten = sorted(p for p, t in caches_before.items() if caches_after.get(p, t) != t)
    if rewritten:
        failures.append(f"the font caches were rewritten under the held clock: {', '.join(rewritten[:3])}")
    for f in failures:
        print("FAIL:", f)
    if failures:
        return 1
    print("screenshots: both scales as drawn")
    return 0


if __name__ == "__main__":
    sys.exit(main())
