#!/bin/bash
# Runs orbicula-cli over many years (1753..2153), regions, places and options
# and keeps every output in a directory, one file a case: the command line,
# the exit status, standard output and error, and for the reports command the
# four report files. Two such directories from two builds are compared with
# `diff -r`; a change that must not alter any output leaves it empty.
#
#   tools/compare_outputs.sh OLD_BUILD/bin/orbicula-cli /tmp/out-old
#   tools/compare_outputs.sh build/bin/orbicula-cli /tmp/out-new
#   diff -r /tmp/out-old /tmp/out-new && echo identical
#
# The library builds are the ASTRO87.so and ASTROSW.so next to the program.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PATH/TO/orbicula-cli OUTPUT_DIR" >&2
  exit 2
fi
cli=$(realpath "$1")
out=$2
rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Working directories: none has a settings file unless named so; two hold a
# user place near the poles in ORBICULA.ZON, nine hold a settings file with
# region 0..8 and Adelaide (+09.5) as the place.
mkdir -p "$work/plain" "$work/north" "$work/south"
printf 'Longyearbyen\r\n78\r\n13\r\n015\r\n38\r\n+01.0\r\nN\r\nE\r\n250\r\n6\r\n' \
  > "$work/north/ORBICULA.ZON"
printf 'McMurdo\r\n77\r\n51\r\n166\r\n40\r\n+12.0\r\nS\r\nE\r\n300\r\n8\r\n' \
  > "$work/south/ORBICULA.ZON"
for r in 0 1 2 3 4 5 6 7 8; do
  d="$work/ini$r"
  mkdir -p "$d"
  {
    for c in + 0 9 . 5; do printf '%s\r\n' "$c"; done
    # Clock24Hour DayMonthYear ShowSeconds HourlyChime MoonInIcon OnTop
    # Christian National Worldwide Saints MoonPhases WeekNumbers Approx Position
    for f in $((r % 2)) $(((r / 2) % 2)) 0 0 0 0 1 1 $((r % 3 == 0)) $((r % 4 == 0)) 1 0 \
             $(((r + 1) % 2)) $((r % 3 == 1)); do
      printf '%s\r\n' "$f"
    done
    printf '%s\r\n' "$r" 0 6 6790 0
    for i in 1 2 3 4 5 6 7 8; do printf '%s\r\n' 0 0; done
  } > "$d/orbicula.ini"
done

cases="$work/cases"
: > "$cases"
add() {  # add DIR ARGS...
  echo "$*" >> "$cases"
}

# Years: both ends and the century turns, a few years of each kind, and
# every 9th year over the whole range.
years="1753 1754 1799 1800 1801 1899 1900 1901 1916 1940 1967 1995 1996 2000 2007 2024 2026 2037 2099 2100 2101 2152 2153"
for ((y = 1757; y <= 2153; y += 9)); do years="$years $y"; done
few="1753 1800 1900 1995 2000 2026 2100 2153"
libs="87 sw"
cities=("" "--city Adelaide" "--city Fairbanks" "--city Reykjavic" "--city Bombay"
        "--city Buenos" "--city-id 6942")

# events: every year, region and library, three zones, both indents.
for y in $years; do
  for l in $libs; do
    for r in 0 1 2 3 4 5 6 7 8; do
      add plain events $y --region $r --library $l
    done
    add plain events $y --city Adelaide --library $l
    add plain events $y --city Fairbanks --no-indent --library $l
    add north events $y --city-id -1 --library $l
  done
done

# phases: every month of a set of years, both clocks, both accuracies.
for y in $few 1967 2037; do
  for m in 01 02 03 04 05 06 07 08 09 10 11 12; do
    for l in $libs; do
      for c in 12 24; do
        for a in --approximate --full; do
          add plain phases $y-$m --clock $c $a --library $l --region $(((10#$m) % 9))
          add plain phases $y-$m --clock $c $a --library $l --city Adelaide
        done
      done
    done
  done
done

# day: solstices, equinoxes, summer-time changes, year ends, leap days, at
# every place incl. the two polar user places, both clocks.
for y in $few 1916 1967 2037; do
  dates="$y-01-01 $y-03-20 $y-03-27 $y-04-02 $y-06-21 $y-09-23 $y-10-29 $y-11-05 $y-12-22 $y-12-31"
  if [ $((y % 4)) -eq 0 ] && { [ $((y % 100)) -ne 0 ] || [ $((y % 400)) -eq 0 ]; }; then
    dates="$dates $y-02-29"
  fi
  for d in $dates; do
    for l in $libs; do
      for c in 12 24; do
        for city in "${cities[@]}"; do
          add plain day $d --today 1995-06-15 --clock $c --library $l $city --position
        done
        add north day $d --today 2026-12-24 --clock $c --library $l --city-id -1
        add south day $d --today 2026-12-24 --clock $c --library $l --city-id -1 --no-position
      done
    done
  done
done

# today: a fixed clock at a few instants, every region, both date orders.
for t in 1753-01-01T00:00 1800-02-28T12:00 1995-03-26T01:30 2000-02-29T23:59 \
         2026-12-24T08:35 2153-12-31T23:59; do
  for l in $libs; do
    for o in --dmy --mdy; do
      for r in 0 3 5 6 7 8; do
        add plain today --today $t --library $l $o --region $r --clock 12
      done
      add north today --today $t --library $l $o --city-id -1 --clock 24
      add south today --today $t --library $l $o --city-id -1
      for e in none christian national,worldwide saints christian,national,worldwide,saints; do
        add plain today --today $t --library $l $o --events $e --city Canberra
      done
    done
  done
done

# Settings files with each region.
for r in 0 1 2 3 4 5 6 7 8; do
  for l in $libs; do
    add ini$r today --today 1995-06-15T10:00 --library $l
    add ini$r day 2000-12-25 --today 1995-06-15 --library $l
    add ini$r phases 1995-10 --library $l
    add ini$r events 2010 --library $l
    add ini$r reports --today 1995-06-15 --year 2001 --month 3 --library $l
  done
done

# reports: a set of years and start months at every place.
for y in $few 1967 2037; do
  for m in 1 6 12; do
    for l in $libs; do
      for city in "${cities[@]}"; do
        add plain reports --today 2026-12-24 --year $y --month $m --library $l $city
      done
      add north reports --today 2026-12-24 --year $y --month $m --library $l --city-id -1 \
        --approximate
      add south reports --today 2026-12-24 --year $y --month $m --library $l --city-id -1 \
        --no-indent --clock 24
    done
  done
done

# The city table and a few wrong command lines.
add plain cities
add north cities
add plain day 1752-12-31
add plain events 2154
add plain phases 1995-13

run_case() {  # run_case NUMBER DIR ARGS...
  local n=$1 dir=$2
  shift 2
  local file="$out/$(printf '%05d' "$n")"
  local scratch
  scratch=$(mktemp -d "$work/run.XXXXXX")
  cp -a "$work/$dir/." "$scratch/"
  local status=0
  local args=("$@")
  if [ "$1" = reports ]; then args+=(--dir "$scratch/reports"); mkdir "$scratch/reports"; fi
  (cd "$scratch" && "$cli" "${args[@]}" > "$scratch/stdout" 2> "$scratch/stderr") || status=$?
  {
    echo "case: ($dir) $*"
    echo "status: $status"
    echo "--- stdout"
    # The scratch directory's name differs from run to run.
    sed "s|$scratch|DIR|g" "$scratch/stdout"
    echo "--- stderr"
    sed "s|$scratch|DIR|g" "$scratch/stderr"
    if [ -d "$scratch/reports" ]; then
      for r in CALENDAR.TXT MOON.TXT SUNRISE.TXT EVENTS.TXT; do
        echo "--- $r"
        if [ -f "$scratch/reports/$r" ]; then cat "$scratch/reports/$r"; else echo "(none)"; fi
      done
    fi
  } > "$file"
  rm -rf "$scratch"
}
export -f run_case
export cli out work

nl -v1 -w1 -s' ' "$cases" | xargs -P "$(nproc)" -L1 bash -c 'run_case "$@"' _
echo "$(wc -l < "$cases") cases in $out"
