#!/usr/bin/env bash
# Makes the portable archive with CPack into a private folder, checks what it
# holds, unpacks it into another and starts the program from there on the
# offscreen platform: it must find the system's Qt, read the lunki.ini beside
# it and run until it is told to end.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR CPACK QTPATHS
set -euo pipefail

source_dir=$1
build_dir=$2
cpack=$3
qtpaths=$4
work=$(mktemp -d)
program_pid=
finish() {
  if [[ -n $program_pid ]]; then kill "$program_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

source "$(dirname "$0")/../support/testshell.sh"

# --- the archive -------------------------------------------------------------
name=vikhrelist-1.0-linux-x86_64
"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack ended with $?"; }
archive="$work/out/$name.tar.gz"
[[ -f $archive ]] || fail "no $name.tar.gz in: $(ls "$work/out")"
expected=$(printf '%s\n' "$name/README.txt" "$name/lunki.ini" "$name/vikhrelist" "$name/vikhrelist.png")
listed=$(tar -tzf "$archive" | grep -v '/$' | LC_ALL=C sort)
[[ $listed == "$expected" ]] || fail "the archive holds: $listed"
echo "ok: $name.tar.gz holds the program, lunki.ini, the icon and a README"

# --- unpacked into a folder of the user's ------------------------------------
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
folder="$work/unpacked/$name"
cmp -s "$folder/lunki.ini" "$source_dir/resources/lunki.ini" || fail "the bundled lunki.ini is not the archive's"
cmp -s "$folder/vikhrelist.png" "$source_dir/packaging/vikhrelist.png" || fail "the icon is not the program's"
[[ -x $folder/vikhrelist && -w $folder/lunki.ini && -w $folder ]] || fail "the unpacked program cannot run or write its menu"
if ldd "$folder/vikhrelist" | grep -q 'not found'; then fail "libraries missing: $(ldd "$folder/vikhrelist")"; fi
if readelf -d "$folder/vikhrelist" | grep -qF "$build_dir"; then fail "the program looks for libraries in the build"; fi
echo "ok: unpacked, it finds the system's Qt and nothing of the build"

# --- started from elsewhere ----------------------------------------------------
# An access time older than the file's change time is renewed by the first read.
touch -a -d '2000-01-01' "$folder/lunki.ini"
read_since_unpacked() { [[ $(stat -c %X "$folder/lunki.ini") -gt $(date -d 2000-01-02 +%s) ]]; }
maps_hold() { grep -qF "$1" "/proc/$program_pid/maps" 2>/dev/null; }
running() { kill -0 "$program_pid" 2>/dev/null; }
up() { running && maps_hold libqoffscreen && read_since_unpacked; }
(cd / && QT_QPA_PLATFORM=offscreen exec "$folder/vikhrelist") >"$work/program.log" 2>&1 &
program_pid=$!
wait_for 10 up || { cat "$work/program.log" >&2; running || fail "the program ended"; fail "the program did not read $folder/lunki.ini"; }
russian="$("$qtpaths" --query QT_INSTALL_TRANSLATIONS)/qtbase_ru.qm"
if [[ -f $russian ]]; then
  # Offscreen there is no tray: the window stays on the screen, and its texts come in.
  wait_for 10 maps_hold "$russian" || fail "the program did not load $russian"
  echo "ok: the program, its window left on the screen, loaded Qt's Russian texts"
else
  echo "note: $russian is not installed (qt6-translations-l10n); Qt's own texts stay English"
fi
kill -TERM "$program_pid"
set +e
wait "$program_pid"
status=$?
set -e
program_pid=
((status == 128 + 15)) || { cat "$work/program.log" >&2; fail "the program ended with $status before it was told to"; }
echo "ok: the unpacked program runs, reading the lunki.ini beside it, until it is ended"
