#!/usr/bin/env bash
# Started where no window system can be reached, the program says so in its
# own words below Qt's lines and ends with status 1, not with Qt's abort.
set -euo pipefail
source "$(dirname "$0")/../support/testshell.sh"

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expected='Вихрелист работает только в графическом сеансе (X11 или Wayland): подключиться к нему не удалось.'

# name | environment the program is started with (besides none of the window
# systems' variables) | a line of Qt's that must stay
cases=(
  "no display at all||could not connect to display"
  "an X display that does not open|DISPLAY=:65000|could not connect to display :65000"
  "a Wayland socket that is not there|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=vikhrelist-none XDG_RUNTIME_DIR=$work|Could not load the Qt platform plugin \"wayland\""
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name environment qt_line <<<"$entry"
  status=0
  # Under the C locale, as a text console has it: the word is the same bytes.
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE LC_ALL=C $environment \
    "$program" >"$work/out" 2>"$work/err" </dev/null || status=$?
  ((status == 1)) || fail "$name: status $status, not 1: $(cat "$work/err")"
  grep -qF -- "$qt_line" "$work/err" || fail "$name: Qt's line «$qt_line» is gone: $(cat "$work/err")"
  [[ $(tail -n 1 "$work/err") == "$expected" ]] ||
    fail "$name: the last line is not the program's word: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "$name: printed on stdout: $(cat "$work/out")"
done
