"""orbicula-cli on today's summer-time law, chosen by line 35 of orbicula.ini:
every clock time of the sunrise and moon reports, the events' summer-time
rows and the day's sun in later years agree with Python's zoneinfo; the
iCalendar file names the region and the clock in its UIDs."""
import os
import re
import subprocess
import sys
import tempfile
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

CLI = sys.argv[1]
PLACES = [("london", "Europe/London", 0, "england"), ("new york", "America/New_York", -5, "usa")]
FIRST_34 = ["+", "0", "0", ".", "0", "0", "1", "0", "1", "1", "0", "1", "1", "1", "1", "1", "1",
            "0", "1", "0", "1", "310", "5190", "0"] + ["-2"] * 10
failures = []


def run(folder, *args):
    result = subprocess.run([CLI, "--settings-dir", folder, "--clock", "24", *args],
                            capture_output=True, text=True, check=True)
    return result.stdout


def on_clock(zone, standard, hours):
    """A standard-time reading of a place `hours` east on the zone's clock."""
    instant = (standard - timedelta(hours=hours)).replace(tzinfo=timezone.utc)
    return instant.astimezone(ZoneInfo(zone)).strftime("%Y-%m-%d %H:%M")


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: {got} where zoneinfo gives {want}")


MONTHS = {m: i for i, m in enumerate(
    ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"], 1)}
SUN = re.compile(r"(\d+) (\w{3}) (\d{4}): Sunrise at (\d\d):(\d\d), Sunset at (\d\d):(\d\d)")
PHASE = re.compile(r"(New Moon|First Quarter|Full Moon|Last Quarter): \w{3} +(\d+) (\w{3}) (\d{4}) at (\d\d):(\d\d)")


def sun_times(text):
    for m in SUN.finditer(text):
        day = datetime(int(m[3]), MONTHS[m[2]], int(m[1]))
        yield day, [day.replace(hour=int(m[4]), minute=int(m[5])), day.replace(hour=int(m[6]), minute=int(m[7]))]


def phase_times(text):
    for m in PHASE.finditer(text):
        yield m[1], datetime(int(m[4]), MONTHS[m[3]], int(m[2]), int(m[5]), int(m[6]))


with tempfile.TemporaryDirectory() as law, tempfile.TemporaryDirectory() as first:
    with open(os.path.join(law, "orbicula.ini"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in FIRST_34 + ["1"]))
    with open(os.path.join(first, "orbicula.ini"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in FIRST_34))

    for city, zone, hours, region in PLACES:
        place = ["--city", city, "--region", region]
        # Standard time: World keeps no summer time.
        standard = ["--city", city, "--region", "world", "--almanac-clock"]
        for year in (2027, 2040, 2100):
            # The report covers two months from the one asked for: every day of the year.
            shown, base = {}, {}
            for month in range(1, 13, 2):
                shown.update(sun_times(run(law, "report", "sunrise", "--year", str(year), "--month", str(month), *place)))
                base.update(sun_times(run(law, "report", "sunrise", "--year", str(year), "--month", str(month), *standard)))
            check(f"{city} {year}: sunrise report days", len(base), 366 if year == 2040 else 365)
            check(f"{city} {year}: sunrise report days", len(shown), len(base))
            for day, times in base.items():
                want = [on_clock(zone, t, hours) for t in times]
                got = [t.strftime("%Y-%m-%d %H:%M") for t in shown.get(day, [])]
                check(f"{city} {day:%Y-%m-%d} sunrise report", got, want)
            shown = list(phase_times(run(law, "report", "moon", "--year", str(year), *place)))
            base = list(phase_times(run(law, "report", "moon", "--year", str(year), *standard)))
            check(f"{city} {year}: moon report phases", len(shown), len(base))
            for (kind, got), (_, t) in zip(shown, base):
                check(f"{city} {year} {kind} {t}", got.strftime("%Y-%m-%d %H:%M"), on_clock(zone, t, hours))

            # The summer-time rows on the days the zone's clock changes.
            tz = ZoneInfo(zone)
            changes = []
            day = datetime(year, 1, 1)
            while day.year == year:
                before = (day + timedelta(hours=0)).replace(tzinfo=tz).utcoffset()
                after = (day + timedelta(hours=23)).replace(tzinfo=tz).utcoffset()
                if before != after:
                    changes.append(f"{day.day:02d}  {day:%B}")
                day += timedelta(days=1)
            rows = [re.sub(r"\s+", " ", line.split("Sun", 1)[1]).strip()
                    for line in run(law, "events", str(year), *place).splitlines()
                    if re.search(r"(BST|DST|EST)[/A-Z]* (Begins|Ends):", line)]
            check(f"{city} {year} summer-time rows", rows, [re.sub(r"\s+", " ", c) for c in changes])

        # The footer's rule after the last listed transition: every summer to 2153.
        for year in range(2038, 2154, 5):
            text = run(law, "day", f"{year}-07-01", "--json", *place)
            rise = re.search(r'"sunrise": "([^"]+)"', text)[1]
            got = datetime.fromisoformat(rise)
            check(f"{city} {year}-07-01 offset", got.utcoffset(), got.astimezone(ZoneInfo(zone)).utcoffset())

    # The first form of the file keeps the almanac's rules: London's clock
    # goes back on 24 October 2027 by them.
    check("a 34-line file", re.sub(r"\s+", " ", [l for l in run(first, "events", "2027").splitlines() if "BST Ends" in l][0]).strip(),
          "BST Ends: Sun 24 October")

    # UIDs name the region and the clock; two regions or two clocks never share one.
    uids = {}
    for args in (["--region", "england"], ["--region", "europe"], ["--region", "england", "--almanac-clock"]):
        text = run(law, "ics", "2027", "--city", "london", *args)
        uids[tuple(args)] = set(re.findall(r"^UID:(.*)\r$", text, re.M))
        if "DTSTART:" in text and text.count("DURATION:PT0S") != text.count("DTSTART:"):
            failures.append(f"{args}: a timed entry without DURATION:PT0S")
    keys = list(uids)
    for i in range(len(keys)):
        for j in range(i + 1, len(keys)):
            shared = uids[keys[i]] & uids[keys[j]]
            if shared:
                failures.append(f"{keys[i]} and {keys[j]} share UIDs: {sorted(shared)[:2]}")

for f in failures[:40]:
    print(f)
print(f"{len(failures)} differences")
sys.exit(1 if failures else 0)
