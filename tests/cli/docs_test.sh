#!/bin/bash
# The manual pages format without a warning and name every command and
# option of orbicula-cli --help; the bash completion offers commands, options
# and city names; cmake --install puts pages, completion and licence where
# man, bash-completion and readers look.
#   docs_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1 build=$2
cli=$build/bin/orbicula-cli
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for page in orbicula.1 orbicula-cli.1; do
  file=$build/data/man/$page
  [ -f "$file" ] || { fail "$page not configured"; continue; }
  grep -q '@ORBICULA_VERSION@' "$file" && fail "$page: version not filled in"
  warnings=$(groff -ww -z -t -man "$file" 2>&1) || fail "$page: groff failed"
  [ -z "$warnings" ] || fail "$page: $warnings"
  if command -v man >/dev/null; then
    warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page (man): $warnings"
  fi
done

# Everything the usage names, in the page and in the completion.
page=$build/data/man/orbicula-cli.1
completion=$src/data/completion/orbicula-cli
usage=$(HOME=$tmp "$cli" --help)
for option in $(grep -o -- '--[a-z][a-z0-9-]*' <<<"$usage" | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$page" || fail "the page lacks $option"
  grep -q -- "$option" "$completion" || fail "the completion lacks $option"
done
commands=$(sed -n 's/^  \([a-z]\+\)\( .*\|\)$/\1/p' <<<"$usage" | sort -u)
# The completion offers exactly the commands the help lists, no stale one.
offered=$(sed -n 's/^ *local commands="\(.*\)"$/\1/p' "$completion" | tr ' ' '\n' | sort -u)
[ "$offered" = "$commands" ] || fail "the completion offers $(tr '\n' ' ' <<<"$offered")but the help lists $(tr '\n' ' ' <<<"$commands")"
for command in $commands; do
  grep -q "^\.B[RI]* $command\b" "$page" || fail "the page lacks the command $command"
  grep -q "\b$command\b" "$completion" || fail "the completion lacks the command $command"
done

# Completion as bash runs it.
replies() {  # replies WORD...: the completions of the last word
  HOME=$tmp PATH=$build/bin:$PATH bash -c '
    source "$0"
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=()
    _orbicula_cli
    printf "%s\n" "${COMPREPLY[@]}"' "$completion" orbicula-cli "$@"
}
# Lines are looked for with grep reading to the end: grep -q would stop at
# the first match and, with pipefail, the writer's broken pipe would fail
# the check.
[ "$(replies "" | tr '\n' ' ')" = "today day phases next month year events report reports ics chart wallcal cities help " ] ||
  fail "commands: $(replies "" | tr '\n' ' ')"
[ "$(replies today --city Birm | tr '\n' ' ')" = "Birmingham " ] || fail "--city Birm: $(replies today --city Birm)"
replies today --city "new" | grep -x 'New\\ York' >/dev/null || fail "--city new: $(replies today --city new)"
[ "$(replies today --city dus | tr '\n' ' ')" = "Düsseldorf " ] || fail "--city dus: $(replies today --city dus)"
[ "$(replies --json next f | tr '\n' ' ')" = "first full " ] || fail "next f: $(replies next f)"
[ "$(replies today --region e | tr '\n' ' ')" = "england eire europe " ] || fail "--region e"
replies today --zoneinfo Europe/Lo | grep -x 'Europe/London' >/dev/null || fail "--zoneinfo Europe/Lo"
replies today --ver | grep -x -- '--version' >/dev/null || fail "--ver"

# After a command the completion offers the options of only some commands
# where the program takes them: each is tried on the program, whose command
# table refuses it with "... belong(s) to ..." elsewhere. The place that
# matches no city stops every run before it writes anything.
declare -A tried=([--year]="--year 2000" [--month]="--month 1" [--dir]="--dir ." [--force]=--force
  [--json]=--json [--zoneinfo]=--zoneinfo=UTC [--svg]="--svg x.svg" [--png]="--png x.png"
  [-o]="-o x.pdf" [--output]="--output x.pdf" [--paper]="--paper a4")
program=$(realpath "$cli")
for command in $commands; do
  [ "$command" = help ] && continue
  argument=
  case $command in day) argument=today ;; report) argument=calendar ;; esac
  offered=$(replies $command $argument - | tr '\n' ' ')
  for option in "${!tried[@]}"; do
    # shellcheck disable=SC2086
    refusal=$(cd "$tmp" && HOME=$tmp "$program" $command $argument ${tried[$option]} --city qqqzzz 2>&1 >/dev/null)
    if grep -q "belong" <<<"$refusal"; then
      [[ " $offered" == *" $option "* ]] && fail "$command --<TAB> offers $option, which $command refuses"
    else
      [[ " $offered" == *" $option "* ]] || fail "$command --<TAB> lacks $option, which $command takes"
    fi
  done
done

# The help's --json entry names the commands that take it.
named=$(sed -n '/^  --json /,/^  --/p' <<<"$usage" | tr -s ' \n' ' ' | sed 's/ as one JSON object.*//' |
        grep -o '[a-z]\+' | grep -Fx -f <(tr ' ' '\n' <<<"$commands") | sort -u)
taking=$(for command in $commands; do
  [ "$command" = help ] && continue
  argument=
  case $command in day) argument=today ;; report) argument=calendar ;; esac
  # shellcheck disable=SC2086
  refusal=$(cd "$tmp" && HOME=$tmp "$program" $command $argument --json --city qqqzzz 2>&1 >/dev/null)
  grep -q belong <<<"$refusal" || echo "$command"
done | sort -u)
[ "$named" = "$taking" ] || fail "the help's --json names $(tr '\n' ' ' <<<"$named")but these take it: $(tr '\n' ' ' <<<"$taking")"

# Installed.
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for f in share/man/man1/orbicula-cli.1 share/man/man1/orbicula.1 \
         share/bash-completion/completions/orbicula-cli \
         share/doc/Orbicula/LICENSE share/doc/Orbicula/NOTICE; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
MANPATH=$prefix/share/man man -w orbicula-cli >/dev/null 2>&1 || fail "man does not find orbicula-cli"

[ $failed -eq 0 ] && echo ok
exit $failed
