#!/bin/bash
# orbicula-cli writing to a file system that fills up on the way: the file
# holds what fitted and the program fails instead of exiting 0 with a cut
# file. A 64 KB tmpfs in a mount namespace of its own; skipped (77) where
# no such namespace can be made.
#   full_disk_test.sh PATH/TO/orbicula-cli
set -uo pipefail
cli=$(realpath "$1")
mnt=$(mktemp -d)
err=$(mktemp)
trap 'rmdir "$mnt"; rm -f "$err"' EXIT
unshare -rm true 2>/dev/null || { echo "no mount namespace: skipped"; exit 77; }
result=$(unshare -rm bash -c '
  mount -t tmpfs -o size=64k none "$0" || exit 77
  # 4 KB left of the 64.
  head -c 61440 /dev/zero > "$0/fill"
  # Standard error outside, where there is room.
  cd "$0" && "$1" ics 2027 --today 2027-01-01 > "$0/out" 2> "$2"
  echo "$? $(wc -c < "$0/out") $(cat "$2")"' "$mnt" "$cli" "$err")
[ $? -eq 77 ] && { echo "no tmpfs: skipped"; exit 77; }
whole=$(cd "$mnt" && "$cli" ics 2027 --today 2027-01-01 | wc -c)
read -r status bytes message <<<"$result"
failed=0
[ "$status" = 1 ] || { echo "FAIL: exit status $status, not 1"; failed=1; }
[ "$message" = "orbicula-cli: cannot write the output" ] || { echo "FAIL: message: $message"; failed=1; }
[ "$bytes" -lt "$whole" ] || { echo "FAIL: $bytes of $whole bytes: the disk did not fill"; failed=1; }
[ $failed -eq 0 ] && echo "ok: $bytes of $whole bytes written, exit status 1"
exit $failed
