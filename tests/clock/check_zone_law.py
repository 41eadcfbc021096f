"""The clock module against Python's zoneinfo over 1753-2153: the offset in
force four times a day (0, 6, 12 and 18 UTC), for each zone named."""
import subprocess
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

ZONES = ["Europe/London", "America/New_York", "Europe/Paris", "Australia/Sydney",
         "Australia/Adelaide", "Atlantic/Reykjavik", "America/Phoenix",
         "America/Los_Angeles", "Asia/Kolkata", "Pacific/Auckland", "America/Sao_Paulo"]


def expected(name):
    zone = ZoneInfo(name)
    runs = []
    t = datetime(1753, 1, 1, tzinfo=timezone.utc)
    end = datetime(2154, 1, 1, tzinfo=timezone.utc)
    step = timedelta(hours=6)
    last = None
    while t < end:
        offset = int(t.astimezone(zone).utcoffset().total_seconds())
        if offset != last:
            runs.append(f"{int(t.timestamp())} {offset}")
            last = offset
        t += step
    return runs


def main():
    out = subprocess.run([sys.argv[1], *ZONES], check=True, capture_output=True, text=True).stdout
    got = {}
    for line in out.splitlines():
        if " " not in line:
            current = got.setdefault(line, [])
        else:
            current.append(line)
    failed = False
    for name in ZONES:
        want = expected(name)
        have = got.get(name, [])
        if want != have:
            failed = True
            wrong = next((i for i, (a, b) in enumerate(zip(want, have)) if a != b),
                         min(len(want), len(have)))
            print(f"{name}: first difference at run {wrong}: "
                  f"zoneinfo {want[wrong:wrong + 2]}, clock {have[wrong:wrong + 2]}")
        else:
            print(f"{name}: {len(want)} runs agree")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
