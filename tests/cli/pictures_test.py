"""orbicula-cli's pictures read back: the daylight chart's SVG parsed and its
curves measured against the day lines, the wall calendar's PDF through
poppler's pdfinfo and pdftotext, and the start of the other commands kept
free of the picture libraries."""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

CLI = sys.argv.pop(1)
SVG = "{http://www.w3.org/2000/svg}"


def run(*args, check=True, env=None):
    result = subprocess.run([CLI, *args, "--settings-dir", EMPTY], capture_output=True, env=env)
    if check and result.returncode != 0:
        raise AssertionError(f"{args}: exit {result.returncode}: {result.stderr.decode()}")
    return result


def rgb(r, g, b):
    """The colour as cairo writes it in a style."""
    def part(v):
        text = f"{v * 100 / 255:.6f}".rstrip("0").rstrip(".")
        return text + "%"
    return f"rgb({part(r)},{part(g)},{part(b)})"


SUNRISE, SUNSET, NIGHT = rgb(230, 120, 0), rgb(196, 30, 58), rgb(38, 48, 84)


def numbers(d):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]


def points(path):
    """The vertices of a path of straight segments, in the picture's pixels."""
    d = path.get("d")
    assert re.fullmatch(r"[\sMLZ\d.\-]*", d), "only straight segments"
    v = numbers(d)
    a, b, c, e, f, g = 1, 0, 0, 1, 0, 0
    m = re.match(r"matrix\(([^)]*)\)", path.get("transform", ""))
    if m:
        a, b, c, e, f, g = numbers(m.group(1))
    return [(a * x + c * y + f, b * x + e * y + g) for x, y in zip(v[0::2], v[1::2])]


class Chart:
    def __init__(self, svg_bytes, days):
        root = ET.fromstring(svg_bytes)
        self.paths = {}
        for path in root.iter(SVG + "path"):
            style = path.get("style", "")
            for colour, key in ((SUNRISE, "rise"), (SUNSET, "set")):
                if "stroke:" + colour in style:
                    self.paths.setdefault(key, []).append(points(path))
            if "fill:" + NIGHT in style:
                # The plot's night, the largest of its colour (the key has
                # a small one).
                xs, ys = zip(*points(path))
                box = (min(xs), min(ys), max(xs), max(ys))
                if not hasattr(self, "plot") or box[2] - box[0] > self.plot[2] - self.plot[0]:
                    self.plot = box
        self.days = days

    def minutes(self, y):
        left, top, right, bottom = self.plot
        return (bottom - y) * 1440 / (bottom - top)

    def column(self, index):
        left, top, right, bottom = self.plot
        width = right - left
        return left + width * index / self.days, left + width * (index + 1) / self.days

    def minutes_on(self, key, index):
        """The curve's minutes over the middle of a day's column."""
        x0, x1 = self.column(index)
        found = []
        for run in self.paths.get(key, []):
            for (ax, ay), (bx, by) in zip(run, run[1:]):
                # Horizontal pieces hold a day's value.
                if abs(ay - by) < 1e-6 and min(ax, bx) <= (x0 + x1) / 2 <= max(ax, bx):
                    found.append(self.minutes(ay))
        return found


def day_of_year(year, month, day):
    import datetime
    return (datetime.date(year, month, day) - datetime.date(year, 1, 1)).days


def sun_line(*args):
    """Sunrise and sunset minutes of orbicula-cli's day line, or None."""
    text = run("day", *args, "--clock", "24").stdout.decode()
    m = re.search(r"Sunrise: (\d+):(\d\d), Sunset: (\d+):(\d\d)", text)
    if not m:
        return None
    h1, m1, h2, m2 = map(int, m.groups())
    return h1 * 60 + m1, h2 * 60 + m2


class ChartTest(unittest.TestCase):
    def chart(self, *args, year=2027):
        svg = run("chart", str(year), "--svg", "-", *args).stdout
        return Chart(svg, 366 if year % 4 == 0 else 365)

    def test_london_curves_pass_through_the_day_lines(self):
        # Within a minute: the curve is drawn on a quarter-pixel grid, where
        # a minute is about 1.4 units.
        chart = self.chart("--city", "london")
        for month, day in ((1, 1), (6, 21), (10, 28)):
            rise, set_ = sun_line(f"2027-{month:02}-{day:02}", "--city", "london")
            index = day_of_year(2027, month, day)
            with self.subTest(month=month, day=day):
                got_rise = chart.minutes_on("rise", index)
                got_set = chart.minutes_on("set", index)
                self.assertTrue(got_rise and got_set)
                self.assertTrue(all(abs(m - rise) < 1 for m in got_rise), (got_rise, rise))
                self.assertTrue(all(abs(m - set_) < 1 for m in got_set), (got_set, set_))

    def test_summer_time_steps_by_the_almanac_and_by_todays_law(self):
        # The almanac ends British Summer Time on 24 October 2027, today's
        # law on the 31st: the step of the sunrise curve moves with it.
        for extra, step_day in (((), (10, 24)), (("--zoneinfo",), (10, 31))):
            chart = self.chart("--city", "london", *extra)
            index = day_of_year(2027, *step_day)
            before = chart.minutes_on("rise", index - 1)[0]
            after = chart.minutes_on("rise", index)[0]
            with self.subTest(extra=extra):
                self.assertAlmostEqual(before - after, 60 - 2, delta=3)

    def test_polar_places_draw_no_spikes(self):
        for args in (("--city", "fairbanks"), ("--city", "reykjavic"),
                     ("--lat", "78:13N", "--lon", "15:38E", "--zone", "+01.0")):
            chart = self.chart(*args)
            with self.subTest(place=args):
                for key in ("rise", "set"):
                    for run_ in chart.paths.get(key, []):
                        for (ax, ay), (bx, by) in zip(run_, run_[1:]):
                            jump = abs(chart.minutes(ay) - chart.minutes(by))
                            self.assertLessEqual(jump, 120, (key, ax, ay, bx, by))
                # Midsummer has no curve where the sun never sets.
                june21 = day_of_year(2027, 6, 21)
                if sun_line("2027-06-21", *args) is None:
                    self.assertEqual(chart.minutes_on("rise", june21), [])
                    self.assertEqual(chart.minutes_on("set", june21), [])

    def test_png_and_svg_together_and_a_leap_year(self):
        with tempfile.TemporaryDirectory() as d:
            svg, png = os.path.join(d, "c.svg"), os.path.join(d, "c.png")
            run("chart", "2028", "--svg", svg, "--png", png)
            with open(png, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(int.from_bytes(head[16:20], "big"), 960)
            with open(svg, "rb") as f:
                chart = Chart(f.read(), 366)
            rise, _ = sun_line("2028-12-31")
            self.assertTrue(all(abs(m - rise) < 1 for m in chart.minutes_on("rise", 365)))

    def test_standard_output(self):
        self.assertEqual(run("chart", "2027", "--png", "-").stdout[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(run("wallcal", "2027", "-o", "-").stdout[:5], b"%PDF-")

    def test_wrong_command_lines(self):
        for args in (("chart",), ("chart", "1752", "--svg", "-"), ("chart", "--svg", "-", "--png", "-"),
                     ("today", "--svg", "x.svg"), ("wallcal",), ("wallcal", "-o", "x.pdf", "--paper", "a5")):
            with self.subTest(args=args):
                self.assertEqual(run(*args, check=False).returncode, 2)
        result = run("chart", "--svg", "/nonexistent/dir/c.svg", check=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"/nonexistent/dir/c.svg", result.stderr)


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, check=True).stdout.decode()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups()
    return pages, tuple(float(v) for v in size)


def page_text(path, page):
    text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), path, "-"],
                          capture_output=True, check=True).stdout.decode()
    return " ".join(text.split())


class WallCalendarTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.pdf = os.path.join(cls.dir.name, "wall.pdf")
        run("wallcal", "2027", "-o", cls.pdf, "--city", "london", "--paper", "a4")

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_thirteen_pages_of_the_asked_size(self):
        self.assertEqual(pdf_pages(self.pdf), (13, (595.3, 841.9)))
        letter = os.path.join(self.dir.name, "letter.pdf")
        run("wallcal", "2027", "-o", letter, "--paper", "Letter")
        self.assertEqual(pdf_pages(letter), (13, (612.0, 792.0)))

    def test_the_locale_chooses_the_paper(self):
        path = os.path.join(self.dir.name, "c.pdf")
        env = dict(os.environ, LC_ALL="", LC_PAPER="C")
        run("wallcal", "2027", "-o", path, env=env)
        self.assertEqual(pdf_pages(path)[1], (595.3, 841.9))

    def test_every_event_on_its_months_page(self):
        months = ["January", "February", "March", "April", "May", "June", "July", "August",
                  "September", "October", "November", "December"]
        events = run("events", "2027", "--city", "london").stdout.decode()
        found = 0
        for line in events.splitlines():
            m = re.match(r"\s*(.+?):\s+\w{3}\s+(\d\d)\s+(\w+)", line)
            if not m:
                continue
            name, month = m.group(1), months.index(m.group(3)) + 1
            with self.subTest(event=name):
                self.assertIn(name, page_text(self.pdf, month + 1))
                self.assertIn(f"{months[month - 1]} 2027", page_text(self.pdf, month + 1))
            found += 1
        self.assertEqual(found, 28)

    def test_every_full_moon_time_on_its_months_page(self):
        count = 0
        for month in range(1, 13):
            phases = run("phases", f"2027-{month:02}", "--city", "london").stdout.decode()
            # The last line is the next month's first phase.
            for line in phases.splitlines()[2:-1]:
                m = re.match(r"Full Moon:\s+\w{3}\s+(\d\d)\s+\w{3}\s+at\s+(.+)$", line)
                if m:
                    with self.subTest(month=month, time=m.group(2)):
                        self.assertIn(m.group(2).strip(), page_text(self.pdf, month + 1))
                    count += 1
        self.assertGreaterEqual(count, 12)

    def test_the_overview_and_the_place(self):
        first = page_text(self.pdf, 1)
        self.assertIn("2027", first)
        for name in ("January", "December", "London, England"):
            self.assertIn(name, first)
        self.assertIn("Events of England", page_text(self.pdf, 7))


class StartTest(unittest.TestCase):
    def test_the_program_links_no_picture_library(self):
        libraries = subprocess.run(["ldd", CLI], capture_output=True, check=True).stdout.decode()
        self.assertNotIn("cairo", libraries)
        self.assertNotIn("fontconfig", libraries)


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as EMPTY:
        unittest.main()
