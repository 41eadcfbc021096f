#!/bin/sh
# cmake --install into a temporary prefix (with a space in its name): the
# private folder, the links in bin/, the desktop entry and icons, the
# installed orbicula-cli finding its libraries, and the desktop entry's
# launcher making the user's folder under a stand-in home.
# usage: install_test.sh BUILD_DIR
set -eu
build=$1
tmp=$(mktemp -d)
manifest=$build/install_manifest.txt
# cmake --install rewrites the build's manifest: keep the user's own.
[ -f "$manifest" ] && cp -p "$manifest" "$tmp/manifest.saved"
restore() {
  if [ -f "$tmp/manifest.saved" ]; then cp -p "$tmp/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$tmp"
}
trap restore EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

prefix="$tmp/the prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

# The private folder holds everything the programs need next to them.
private="$prefix/lib/orbicula"
expected="ASTRO87.so ASTROSW.so orbicula-zones.so orbicula-cli orbicula-desktop CHIME.WAV"
[ -e "$build/bin/orbicula" ] && expected="$expected orbicula orbicula-sound.so orbicula-print.so"
[ -e "$build/bin/ob_help.HLP" ] && expected="$expected ob_help.HLP"
for f in $expected; do
  [ -f "$private/$f" ] || fail "lib/orbicula/$f missing"
done
for f in orbicula-cli orbicula-desktop; do
  [ -x "$private/$f" ] || fail "lib/orbicula/$f not executable"
done

# bin/ has the links and nothing else.
links="orbicula-cli"
[ -e "$build/bin/orbicula" ] && links="orbicula $links"
actual=$(cd "$prefix/bin" && ls | tr '\n' ' ')
[ "$actual" = "$links " ] || fail "bin/ holds '$actual', expected '$links '"
for program in $links; do
  if [ ! -L "$prefix/bin/$program" ]; then
    fail "bin/$program is not a link"
    continue
  fi
  [ "$(readlink "$prefix/bin/$program")" = "../lib/orbicula/$program" ] ||
    fail "bin/$program points to $(readlink "$prefix/bin/$program")"
  [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$private/$program")" ] ||
    fail "bin/$program does not resolve into lib/orbicula"
done

# Started through the link from elsewhere, the program finds both library
# builds next to its real self.
mkdir "$tmp/work"
for library in 87 sw; do
  out=$(cd "$tmp/work" && "$prefix/bin/orbicula-cli" today --today 1995-03-26T14:05 --library $library 2>&1) ||
    fail "bin/orbicula-cli --library $library: $out"
  case "$out" in
    *"Sunrise: 6:51 am, Sunset: 7:23 pm"*) ;;
    *) fail "bin/orbicula-cli --library $library printed: $out" ;;
  esac
done
[ -z "$(ls -A "$tmp/work")" ] || fail "orbicula-cli wrote into the current directory"

# The desktop entry and the icons.
entry="$prefix/share/applications/orbicula.desktop"
if [ -f "$entry" ]; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
  grep -qx "Exec=\"$private/orbicula-desktop\"" "$entry" || fail "Exec= is not the launcher: $(grep Exec= "$entry")"
  grep -qx "Icon=orbicula" "$entry" || fail "no Icon=orbicula"
else
  fail "share/applications/orbicula.desktop missing"
fi
for size in 32 64 128; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/orbicula.png"
  if [ -f "$icon" ]; then
    # The PNG header's width and height.
    dims=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
    want=$(printf '%08x%08x' "$size" "$size")
    [ "$dims" = "$want" ] || fail "icon ${size}x$size is $dims"
  else
    fail "icon ${size}x$size missing"
  fi
done

# The launcher, beside a stand-in program that reports where it was started.
fake="$tmp/fake"
mkdir "$fake"
cp "$private/orbicula-desktop" "$fake/"
cat >"$fake/orbicula" <<'STUB'
#!/bin/sh
pwd >>"$STARTED"
STUB
chmod +x "$fake/orbicula"
launch() {
  (cd / && env -u XDG_CONFIG_HOME HOME="$1" STARTED="$tmp/started" "$fake/orbicula-desktop")
}

home="$tmp/home one"
mkdir "$home"
rm -f "$tmp/started"
launch "$home" || fail "the launcher failed in a new home"
[ -d "$home/Documents/Orbicula" ] || fail "no Documents/Orbicula in a new home"
[ "$(cat "$tmp/started" 2>/dev/null)" = "$home/Documents/Orbicula" ] ||
  fail "the program started in '$(cat "$tmp/started" 2>/dev/null)'"
# A second start uses the folder as it is.
echo kept >"$home/Documents/Orbicula/orbicula.ini"
launch "$home" || fail "the launcher failed on a second start"
[ "$(cat "$home/Documents/Orbicula/orbicula.ini")" = kept ] || fail "the second start touched the folder"
[ "$(wc -l <"$tmp/started")" -eq 2 ] || fail "the second start did not run the program"

# A documents folder of the user's choice.
if command -v xdg-user-dir >/dev/null 2>&1; then
  home="$tmp/home two"
  mkdir -p "$home/.config"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Papers"' >"$home/.config/user-dirs.dirs"
  rm -f "$tmp/started"
  launch "$home" || fail "the launcher failed with a documents folder"
  [ "$(cat "$tmp/started" 2>/dev/null)" = "$home/Papers/Orbicula" ] ||
    fail "with XDG_DOCUMENTS_DIR the program started in '$(cat "$tmp/started" 2>/dev/null)'"
else
  fail "xdg-user-dir is not installed (Debian's xdg-user-dirs)"
fi

# A folder that cannot be made: a message and a failure, no program.
home="$tmp/home three"
mkdir "$home"
: >"$home/Documents"
rm -f "$tmp/started"
if launch "$home" 2>"$tmp/err"; then fail "the launcher succeeded without its folder"; fi
grep -q "cannot use the folder $home/Documents/Orbicula" "$tmp/err" || fail "no message: $(cat "$tmp/err")"
[ ! -f "$tmp/started" ] || fail "the program started without its folder"

# The real program through the installed launcher, on the offscreen
# platform: it starts in the new folder, writes its settings there and binds
# the astronomy library from its private folder.
if [ -x "$private/orbicula" ]; then
  home="$tmp/home four"
  mkdir -p "$home" "$tmp/runtime"
  chmod 700 "$tmp/runtime"
  (cd / && exec env -u XDG_CONFIG_HOME -u WAYLAND_DISPLAY HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime" \
    QT_QPA_PLATFORM=offscreen "$private/orbicula-desktop") >"$tmp/program.log" 2>&1 &
  pid=$!
  settings="$home/Documents/Orbicula/orbicula.ini"
  for _ in $(seq 100); do
    [ -f "$settings" ] && grep -q "lib/orbicula/ASTRO87.so" "/proc/$pid/maps" 2>/dev/null && break
    sleep 0.1
  done
  [ -f "$settings" ] || fail "the program wrote no $settings: $(cat "$tmp/program.log")"
  [ -f "$settings" ] && [ "$(wc -l <"$settings")" -eq 36 ] || fail "the settings file is not 36 lines"
  grep -q "$private/ASTRO87.so" "/proc/$pid/maps" 2>/dev/null ||
    fail "the program did not load lib/orbicula/ASTRO87.so"
  [ "$(readlink "/proc/$pid/cwd")" = "$home/Documents/Orbicula" ] || fail "the program runs in $(readlink "/proc/$pid/cwd")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
fi

# The prefix's list of installed files holds every install's files: a file
# an earlier install put there stays listed after the next one, and the
# uninstall removes them all.
list="$private/installed-files.txt"
echo "$prefix/share/doc/Orbicula/EARLIER" >>"$list"
touch "$prefix/share/doc/Orbicula/EARLIER"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"
grep -qx "$prefix/share/doc/Orbicula/EARLIER" "$list" || fail "a later install dropped an earlier file from the list"
grep -qx "$list" "$list" || fail "the list does not name itself"
while IFS= read -r f; do
  [ -e "$f" ] || [ -L "$f" ] || fail "listed but not installed: $f"
done <"$list"
xargs -d '\n' rm -f <"$list"
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "left after the uninstall: $left"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "installation: all checks passed"
