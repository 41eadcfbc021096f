#!/usr/bin/env python3
"""Renders XPM pictures enlarged into one PNG sheet, to look at them.

    preview.py OUTPUT.png [SCALE] FILE.xpm...
    preview.py --toolbar OUTPUT.png [SCALE] BITMAPS_DIR

Each picture is drawn SCALE times (default 8) its size on a sheet, one after
another in a row that wraps, with transparent pixels shown as a pink and
white checkerboard. With --toolbar the sheet is the main window's toolbar
with its buttons in their places, released, pressed and disabled (grayed
through GrayingBitmap), one row each. Reads the subset of XPM that the program's own pictures
use (one character per pixel, colours as #RRGGBB or None).
"""

import os
import re
import struct
import sys
import zlib


def read_xpm(path):
    text = open(path, encoding="ascii").read()
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, colours, cpp = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:cpp], line[cpp:].split()
        value = rest[rest.index("c") + 1]
        palette[key] = None if value.lower() == "none" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = strings[1 + colours:1 + colours + height]
    return [[palette[row[x * cpp:(x + 1) * cpp]] for x in range(width)] for row in rows]


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


# Toolbar buttons in order along the strip, and their left edges.
TOOLBAR = [(500, 2), (501, 34), (502, 58), (503, 82), (504, 114), (505, 146),
           (506, 178), (508, 202), (509, 226), (507, 258)]
SILVER, WHITE, GRAY, BLACK = (192, 192, 192), (255, 255, 255), (128, 128, 128), (0, 0, 0)


def toolbar(folder):
    pattern = read_xpm(os.path.join(folder, "GrayingBitmap.xpm"))
    rows = []
    for state in ("released", "pressed", "disabled"):
        strip = [[SILVER] * 286 for _ in range(32)]
        strip[0] = [WHITE] * 286
        for number, left in TOOLBAR:
            bitmap = read_xpm(os.path.join(folder, "button_%d.xpm" % number))
            l, t, r, b = left, 2, left + 24, 2 + 24
            for y in range(t, b + 1):
                for x in range(l, r + 1):
                    edge = y in (t, b) or x in (l, r)
                    strip[y][x] = BLACK if edge else SILVER
            def line(points, colour):
                for (x0, y0), (x1, y1) in zip(points, points[1:]):
                    for y in range(min(y0, y1), max(y0, y1) + 1):
                        for x in range(min(x0, x1), max(x0, x1) + 1):
                            strip[y][x] = colour
            if state == "pressed":
                line([(l + 1, b - 1), (l + 1, t + 1), (r - 1, t + 1)], GRAY)
                ox, oy = l + 3, t + 3
            else:
                line([(l + 1, b - 1), (l + 1, t + 1), (r - 1, t + 1)], WHITE)
                line([(r - 1, t + 1), (r - 1, b - 1), (l + 1, b - 1)], GRAY)
                ox, oy = l + 2, t + 2
            for y, row in enumerate(bitmap):
                for x, colour in enumerate(row):
                    if state == "disabled":
                        # destination AND (pattern OR source)
                        p = pattern[(oy + y) % 8][(ox + x) % 8]
                        d = strip[oy + y][ox + x]
                        colour = tuple(d[i] & (p[i] | colour[i]) for i in range(3))
                    strip[oy + y][ox + x] = colour
        rows.extend(strip)
        rows.append([(96, 96, 96)] * 286)
    return rows


def scaled(pixels, scale):
    return [[c for c in row for _ in range(scale)] for row in pixels for _ in range(scale)]


def main():
    if sys.argv[1] == "--toolbar":
        scale = int(sys.argv[3]) if len(sys.argv) > 4 else 3
        write_png(sys.argv[2], scaled(toolbar(sys.argv[-1]), scale))
        return 0
    out = sys.argv[1]
    args = sys.argv[2:]
    scale = 8
    if args and args[0].isdigit():
        scale = int(args.pop(0))
    pictures = [read_xpm(p) for p in args]
    gap, per_row = 2 * scale, 6
    cell_w = max(len(p[0]) for p in pictures) * scale + gap
    cell_h = max(len(p) for p in pictures) * scale + gap
    cols = min(per_row, len(pictures))
    rows = (len(pictures) + per_row - 1) // per_row
    sheet = [[(96, 96, 96)] * (cols * cell_w + gap) for _ in range(rows * cell_h + gap)]
    for i, picture in enumerate(pictures):
        ox, oy = gap + (i % per_row) * cell_w, gap + (i // per_row) * cell_h
        for y, row in enumerate(picture):
            for x, colour in enumerate(row):
                for dy in range(scale):
                    for dx in range(scale):
                        c = colour
                        if c is None:
                            c = (255, 192, 255) if ((dx * 2 // scale) ^ (dy * 2 // scale)) else (255, 255, 255)
                        sheet[oy + y * scale + dy][ox + x * scale + dx] = c
    write_png(out, sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
