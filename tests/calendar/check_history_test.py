#!/usr/bin/env python3
"""The history checker on generated month files: a well-formed table passes,
and each kind of fault is caught with a message naming it.

    check_history_test.py PATH/TO/check_history.py
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = None
LENGTHS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
FIXED = ["1785: The Times newspaper was first published in Britain.",
         "1914: The first scheduled airline began operating from Florida, USA."]


def month_text(month):
    out = [f"# month {month:02d}"]
    for day in range(1, LENGTHS[month - 1] + 1):
        out.append(f"@ {month:02d}-{day:02d}")
        for k in range(4):
            if month == 1 and day == 1 and k < 2:
                out.append(FIXED[k])
            else:
                out.append(f"19{k}0: Event {month} {day} {k} took place.")
        for k in range(4):
            out.append(f"18{k}0: Person {month} {day} {k}, tester.")
        out.append("")
    return "\n".join(out) + "\n"


class CheckerTest(unittest.TestCase):
    def run_checker(self, months, *options, change=None):
        """Writes the months (change maps month -> function on its text) and
        runs the checker; returns (exit code, all output)."""
        with tempfile.TemporaryDirectory() as d:
            for m in months:
                text = month_text(m)
                if change and m in change:
                    text = change[m](text)
                with open(os.path.join(d, f"{m:02d}.txt"), "w", encoding="utf-8", newline="") as f:
                    f.write(text)
            r = subprocess.run([sys.executable, CHECKER, *options, d],
                               capture_output=True, text=True)
            return r.returncode, r.stdout + r.stderr

    def test_well_formed_table_passes(self):
        code, out = self.run_checker(range(1, 13), "--complete")
        self.assertEqual(code, 0, out)
        self.assertIn("366 days, 2928 texts", out)

    def test_partial_table_passes_without_complete_and_says_so(self):
        code, out = self.run_checker([1, 2, 3, 4])
        self.assertEqual(code, 0, out)
        self.assertIn("not a complete check", out)
        code, out = self.run_checker([1, 2, 3, 4], "--complete")
        self.assertNotEqual(code, 0)
        self.assertIn("missing months: 05.txt", out)

    def test_faults(self):
        r = str.replace
        cases = [
            ("short day", lambda t: r(t, "1930: Event 2 5 3 took place.\n", ""),
             "02-05 has 7 texts, not 8"),
            ("long day", lambda t: r(t, "@ 02-06\n", "@ 02-06\n1999: Extra.\n"),
             "02-06 has 9 texts"),
            ("missing day", lambda t: r(t, "@ 02-11\n", "@ 02-12\n"),
             "where 02-11 was due"),
            ("missing 29 February", lambda t: t[: t.index("@ 02-29")], "month ends before day 29"),
            ("day of another month", lambda t: r(t, "@ 02-10\n", "@ 03-10\n"),
             "in the file of month 02"),
            ("no such day", lambda t: r(t, "@ 02-29\n", "@ 02-30\n"), "no day 02-30"),
            ("leading zero", lambda t: r(t, "1910: Event 2 3 1", "0910: Event 2 3 1"),
             "not \"YEAR: text\""),
            ("five digits", lambda t: r(t, "1910: Event 2 3 1", "19100: Event 2 3 1"),
             "not \"YEAR: text\""),
            ("no blank after colon", lambda t: r(t, "1910: Event 2 3 1", "1910:Event 2 3 1"),
             "not \"YEAR: text\""),
            ("future year", lambda t: r(t, "1910: Event 2 3 1", "9999: Event 2 3 1"),
             "lies in the future"),
            ("no full stop", lambda t: r(t, "Event 2 3 1 took place.", "Event 2 3 1 took place"),
             "full stop"),
            ("overlong", lambda t: r(t, "Event 2 3 1 took place.", "é" * 104 + "."),
             "111 characters, more than 110"),
            ("not Windows-1252", lambda t: r(t, "Event 2 3 1", "Event \u0142 3 1"),
             "U+0142"),
            ("tab", lambda t: r(t, "Event 2 3 1 took", "Event 2 3 1\ttook"), "tab in text"),
            ("trailing blank", lambda t: r(t, "Event 2 3 1 took place.", "Event 2 3 1 took place. "),
             "trailing blank"),
            ("doubled blank", lambda t: r(t, "Event 2 3 1 took", "Event 2 3 1  took"),
             "doubled blank"),
            ("CR LF", lambda t: r(t, "\n", "\r\n"), "CR in line ends"),
            ("text twice in a day", lambda t: r(t, "1920: Event 2 3 2 took place.",
                                                "1910: Event 2 3 1 took place."), "same text as"),
            ("birth without description", lambda t: r(t, "Person 2 3 1, tester.", "Person 2 3 1."),
             "Name, short description."),
            ("person twice", lambda t: r(t, "Person 2 9 0, tester.", "Person 2 3 1, other tester."),
             "Person 2 3 1 is already born at 02.txt:"),
            ("text before a header", lambda t: "1900: Stray.\n" + t,
             "text before the first day header"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                code, out = self.run_checker([1, 2], change={2: change})
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_fixed_texts_of_first_january(self):
        code, out = self.run_checker([1], change={1: lambda t: t.replace(FIXED[1], FIXED[1][:-1] + "!.")})
        self.assertEqual(code, 1)
        self.assertIn("text 367 must be", out)
        code, out = self.run_checker([1], change={1: lambda t: t.replace(FIXED[0], "1785: Other.")})
        self.assertEqual(code, 1)
        self.assertIn("text 366 must be", out)

    def test_person_twice_across_months(self):
        code, out = self.run_checker(
            [1, 12], change={12: lambda t: t.replace("Person 12 31 3, tester.", "Person 1 1 0, tester.")})
        self.assertEqual(code, 1)
        self.assertIn("Person 1 1 0 is already born at 01.txt:", out)


if __name__ == "__main__":
    CHECKER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
