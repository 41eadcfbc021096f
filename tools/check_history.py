#!/usr/bin/env python3
"""Checks the form of the On This Day month files data/history/01.txt .. 12.txt.

    check_history.py [--complete] [DIR]

DIR defaults to data/history next to this script's folder. Every month file
that exists is checked: one "@ MM-DD" header per day in calendar order, every
day of the month (29 February included), eight texts per day, each "YEAR: ..."
with a year of 1 to 4 digits and no leading zero, one blank after the colon,
a full stop at the end, at most 110 characters in Windows-1252, no tabs, no
trailing or doubled blanks, no text twice in a day, no person born twice in
the whole table (the person being a birth's text up to its first comma), and
1 January's first two texts fixed. With --complete all twelve months must be
there, giving 366 days and 2928 texts numbered 366 .. 3293.

Exits 0 when all is well, 1 with one message per fault otherwise.
"""

import argparse
import datetime
import os
import re
import sys

LEAP_MONTH_LENGTHS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
TEXTS_PER_DAY = 8
EVENTS_PER_DAY = 4
MAX_LENGTH = 110
FIRST_NUMBER = 366
LAST_NUMBER = 3293
FIXED_TEXTS = {
    366: "1785: The Times newspaper was first published in Britain.",
    367: "1914: The first scheduled airline began operating from Florida, USA.",
}

HEADER = re.compile(r"@ (\d\d)-(\d\d)")
TEXT = re.compile(r"([1-9][0-9]{0,3}): (\S.*)")


def first_number(month, day):
    """Number of the first text of a day of a leap year (358 + 8n)."""
    n = sum(LEAP_MONTH_LENGTHS[: month - 1]) + day
    return 358 + 8 * n


class Checker:
    def __init__(self):
        self.faults = []
        self.texts = {}  # number -> text
        self.births = {}  # person -> first place seen
        self.days = 0

    def fault(self, where, message):
        self.faults.append(f"{where}: {message}")

    def check_text(self, where, text, is_birth, this_year):
        if "\t" in text:
            self.fault(where, "tab in text")
        if text != text.rstrip():
            self.fault(where, "trailing blank")
        if text != text.lstrip():
            self.fault(where, "leading blank")
        if "  " in text:
            self.fault(where, "doubled blank")
        try:
            encoded = text.encode("cp1252")
        except UnicodeEncodeError as e:
            self.fault(where, f"character {text[e.start]!r} (U+{ord(text[e.start]):04X}) "
                              "has no Windows-1252 form")
            encoded = text.encode("cp1252", errors="replace")
        if len(encoded) > MAX_LENGTH:
            self.fault(where, f"{len(encoded)} characters, more than {MAX_LENGTH}")
        if any(ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0 for c in text):
            self.fault(where, "control character in text")
        m = TEXT.fullmatch(text)
        if not m:
            self.fault(where, 'not "YEAR: text" (1 to 4 digits, no leading zero, '
                              "colon, one blank)")
            return
        year, rest = int(m.group(1)), m.group(2)
        if year > this_year:
            self.fault(where, f"year {year} lies in the future")
        if not text.endswith("."):
            self.fault(where, "does not end with a full stop")
        if is_birth:
            person, comma, description = rest.partition(",")
            if not comma or not description.strip(" ."):
                self.fault(where, 'birth is not "Name, short description."')
            else:
                key = person.strip().casefold()
                if key in self.births:
                    self.fault(where, f"{person.strip()} is already born at {self.births[key]}")
                else:
                    self.births[key] = where

    def check_day(self, where, month, day, lines, this_year):
        if len(lines) != TEXTS_PER_DAY:
            self.fault(where, f"{month:02d}-{day:02d} has {len(lines)} texts, not {TEXTS_PER_DAY}")
        seen = {}
        for i, (line_where, text) in enumerate(lines):
            self.check_text(line_where, text, i >= EVENTS_PER_DAY, this_year)
            key = text.casefold()
            if key in seen:
                self.fault(line_where, f"same text as {seen[key]}")
            seen[key] = line_where
            if i < TEXTS_PER_DAY:
                self.texts[first_number(month, day) + i] = text

    def check_month(self, path, month, this_year):
        name = os.path.basename(path)
        try:
            with open(path, "rb") as f:
                raw = f.read()
        except OSError as e:
            self.fault(name, f"cannot read: {e.strerror}")
            return
        if raw.startswith(b"\xef\xbb\xbf"):
            self.fault(name, "starts with a byte order mark")
            raw = raw[3:]
        try:
            content = raw.decode("utf-8")
        except UnicodeDecodeError as e:
            line = raw[: e.start].count(b"\n") + 1
            self.fault(f"{name}:{line}", "not valid UTF-8")
            return
        if "\r" in content:
            self.fault(name, "CR in line ends (use LF)")
            content = content.replace("\r", "")

        expected_day = 1
        current = None  # (where, day, lines)
        for number, line in enumerate(content.split("\n"), start=1):
            where = f"{name}:{number}"
            if line == "" or line.startswith("#"):
                continue
            if line.startswith("@"):
                if current:
                    self.check_day(*current, this_year=this_year)
                    current = None
                m = HEADER.fullmatch(line)
                if not m:
                    self.fault(where, f'bad day header {line!r} (want "@ MM-DD")')
                    continue
                mm, dd = int(m.group(1)), int(m.group(2))
                if mm != month:
                    self.fault(where, f"day {line[2:]} in the file of month {month:02d}")
                    continue
                if not 1 <= dd <= LEAP_MONTH_LENGTHS[month - 1]:
                    self.fault(where, f"no day {line[2:]} in a leap year")
                    continue
                if dd != expected_day:
                    self.fault(where, f"day {line[2:]} where {month:02d}-{expected_day:02d} "
                                      "was due (days in calendar order, none missing)")
                expected_day = dd + 1
                current = (where, month, dd, [])
                self.days += 1
                continue
            if current is None:
                self.fault(where, "text before the first day header")
                continue
            current[3].append((where, line))
        if current:
            self.check_day(*current, this_year=this_year)
        if expected_day != LEAP_MONTH_LENGTHS[month - 1] + 1:
            self.fault(name, f"month ends before day {LEAP_MONTH_LENGTHS[month - 1]} "
                             f"(last day {expected_day - 1})")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Check the On This Day month files.")
    parser.add_argument("--complete", action="store_true",
                        help="require all twelve months (366 days, 2928 texts)")
    parser.add_argument("dir", nargs="?", default=os.path.join(here, "..", "data", "history"))
    args = parser.parse_args(argv)

    this_year = datetime.date.today().year
    checker = Checker()
    present, missing = [], []
    for month in range(1, 13):
        path = os.path.join(args.dir, f"{month:02d}.txt")
        if os.path.exists(path):
            present.append(month)
            checker.check_month(path, month, this_year)
        else:
            missing.append(month)

    if not present:
        checker.fault(args.dir, "no month file found")
    for number, text in FIXED_TEXTS.items():
        if 1 in present and checker.texts.get(number) != text:
            checker.fault("01.txt", f"text {number} must be {text!r}, "
                                    f"found {checker.texts.get(number)!r}")
    if args.complete:
        if missing:
            checker.fault(args.dir, "missing months: " + " ".join(f"{m:02d}.txt" for m in missing))
        else:
            numbers = sorted(checker.texts)
            if (checker.days != 366 or len(numbers) != 2928 or
                    numbers != list(range(FIRST_NUMBER, LAST_NUMBER + 1))):
                checker.fault(args.dir, f"{checker.days} days and {len(numbers)} texts, "
                                        f"not 366 days and 2928 texts numbered "
                                        f"{FIRST_NUMBER}..{LAST_NUMBER}")

    months = " ".join(f"{m:02d}" for m in present)
    print(f"checked months {months or '(none)'}: {checker.days} days, {len(checker.texts)} texts")
    if missing and not args.complete:
        print("not a complete check: months "
              + " ".join(f"{m:02d}" for m in missing) + " are missing")
    sys.stdout.flush()
    for fault in checker.faults:
        print(fault, file=sys.stderr)
    if checker.faults:
        print(f"{len(checker.faults)} fault(s)", file=sys.stderr)
        return 1
    print("all well")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
