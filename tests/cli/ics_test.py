#!/usr/bin/env python3
"""orbicula-cli ics read back by a real iCalendar parser: every event of the
events list, every moon phase and the four season starts of the year, at the
dates and times the events, phases and day commands print, with UIDs that
are unique and the same in a second run.

    ics_test.py PATH/TO/orbicula-cli
"""
import datetime
import json
import os
import subprocess
import sys
import tempfile

import icalendar

cli = sys.argv[1]
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def run(*args, cwd):
    done = subprocess.run([cli, *args], cwd=cwd, capture_output=True, check=True)
    return done.stdout


with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as here:
    os.environ["HOME"] = home
    os.environ.pop("XDG_CONFIG_HOME", None)
    for year, place in ((1995, ["--city", "London"]), (2027, ["--city", "New York"]),
                        (2010, ["--city", "Adelaide"])):
        common = [*place, "--today", f"{year}-01-01"]
        first = run("ics", str(year), *common, cwd=here)
        second = run("ics", str(year), *common, cwd=here)
        check(b"\r\n" in first and b"\n" not in first.replace(b"\r\n", b""),
              f"{year}: lines end in CR LF")
        check(all(len(line) <= 75 for line in first.split(b"\r\n")), f"{year}: folded lines")
        calendar = icalendar.Calendar.from_ical(first)
        events = [c for c in calendar.walk("VEVENT")]
        uids = [str(e["UID"]) for e in events]
        check(len(set(uids)) == len(uids), f"{year}: UIDs unique")
        again = [str(e["UID"]) for e in icalendar.Calendar.from_ical(second).walk("VEVENT")]
        check(uids == again, f"{year}: the same UIDs in a second run")
        for e in events:
            check("DTSTAMP" in e and "SUMMARY" in e and "DTSTART" in e, f"{year}: properties")

        by_summary = {}
        for e in events:
            by_summary.setdefault(str(e["SUMMARY"]), []).append(e["DTSTART"].dt)

        # The events list: one all-day event each, the season starts timed.
        listed = json.loads(run("events", str(year), *common, "--json", cwd=here))
        seasons = {"Spring Begins", "Summer Begins", "Autumn Begins", "Winter Begins"}
        all_day = [(str(e["SUMMARY"]), e["DTSTART"].dt) for e in events
                   if not isinstance(e["DTSTART"].dt, datetime.datetime)]
        expected = [(e["name"], datetime.date.fromisoformat(e["date"]))
                    for e in listed["events"] if e["name"] not in seasons]
        check(all_day == expected, f"{year}: all-day events {all_day} != {expected}")
        for e in events:
            if not isinstance(e["DTSTART"].dt, datetime.datetime):
                check(e["DTEND"].dt == e["DTSTART"].dt + datetime.timedelta(days=1),
                      f"{year}: an all-day event lasts one day")

        # Seasons: the day command's event text gives the local clock time.
        # (The events list of some regions leaves spring and autumn out.)
        for season in seasons:
            (start,) = by_summary[season]
            found = []
            for shift in (-1, 0, 1):
                local = (start + datetime.timedelta(days=shift)).date().isoformat()
                day = json.loads(run("day", local, *common, "--json", "--clock", "24", cwd=here))
                if day["event"].startswith(season):
                    clock = day["event"].split("(")[1].rstrip(")")
                    offset = day["sunrise"][-6:]
                    found.append(datetime.datetime.fromisoformat(f"{local}T{clock}{offset}"))
            listed_dates = [e["date"] for e in listed["events"] if e["name"] == season]
            if not listed_dates and not found:
                continue  # a season this region's days do not name
            check(found == [start], f"{year}: {season} at {start}, day says {found}")
            check(all(d == found[0].date().isoformat() for d in listed_dates) if found else False,
                  f"{year}: {season} on {listed_dates}")

        # Phases: each month's list, times with their offsets.
        phases = []
        for month in range(1, 13):
            doc = json.loads(run("phases", f"{year}-{month:02d}", *common, "--json", cwd=here))
            phases += [(p["phase"], datetime.datetime.fromisoformat(p["time"]))
                       for p in doc["phases"]]
            # The plain line's clock time is the time's local part.
            for p, line in zip(doc["phases"], doc["lines"][1:]):
                clock = datetime.datetime.fromisoformat(p["time"]).strftime("%I:%M %p").lower()
                check(line.endswith(clock), f"{line} != {clock}")
        timed = sorted((str(e["SUMMARY"]), e["DTSTART"].dt) for e in events
                       if isinstance(e["DTSTART"].dt, datetime.datetime)
                       and str(e["SUMMARY"]) not in seasons)
        check(timed == sorted(phases), f"{year}: phases differ")
        check(len(phases) >= 48, f"{year}: {len(phases)} phases")

if failures:
    print("\n".join(failures[:20]))
    sys.exit(1)
print("ok")
